// Opening, closing and restacking windows; shadows; the small queries.
#include "toolkit/window/window.h"

#include <string>
#include <vector>

#include "tests/support/screen_fixture.h"
#include "toolkit/general/general.h"

namespace {

using screen_test::ToolkitTest;
using screen_test::Vram;
using namespace toolkit;

// Opens, closes and restacks windows and compares the screen with what it was before or with a
// second way of reaching the same state. Tests on WindowTest use the fixture's screen, while the
// stacking tests call Windows123, which builds a fresh machine for every run so that two histories
// can be compared cell by cell. Rectangles are given as the inside; the frame lies one cell
// further out on each side, and the shadow falls to the right of it and below.
struct Inside {
  int r1, c1, r2, c2;
};

// Opens a plain window: colour 0 on back for text and border, border type 1, not modal, and
// without move, close or resize marks.
void Open(int handle, Inside in, const std::string& title = "", int back = 7) {
  WindowOpen(handle, in.r1, in.c1, in.r2, in.c2, 0, back, 0, back, 14, 0, 0, 0, 0, 1, title);
}

// Writes lines into a window's inside through the console, as window output
// does, in the window's text colours.
void Fill(int handle, const std::vector<std::string>& lines) {
  const WindowRecord& w = Windows().WindowTable[static_cast<size_t>(handle)];
  platform::Console& con = platform::console();
  SetColor(w.textFore, w.textBack);
  for (size_t i = 0; i < lines.size(); ++i) {
    // Nothing here cuts a line to the window, so callers keep to its width: the first line for
    // window 1 is 20 two-byte characters, exactly its 40 columns.
    con.Locate(w.row1 + static_cast<int>(i), w.col1);
    con.Print(platform::Sjis(lines[i]));
  }
}

class WindowTest : public ToolkitTest {
 protected:
  void SetUp() override {
    GeneralInit();
    WindowInit();
  }
  // Dots in columns 1-45 of every row, so that blanked cells show.
  void DotScreen() {
    // The dots end at column 45, which is beyond the windows drawn over them.
    for (int r = 1; r <= 25; ++r) At(r, 1, std::string(45, '.'));
  }
};

TEST_F(WindowTest, OpenDrawsFrameTitleAndShadowOverSavedBackground) {
  DotScreen();
  const Vram before = Snapshot();
  Open(1, {10, 10, 14, 35}, "TEST");
  EXPECT_EQ(Text(8, 17),
            ".............................................\n"
            "........┌────────── TEST ──────────┐.........\n"
            "........│                          │  .......\n"
            "........│                          │  .......\n"
            "........│                          │  .......\n"
            "........│                          │  .......\n"
            "........│                          │  .......\n"
            "........└──────────────────────────┘  .......\n"
            "..........                            .......\n"
            ".............................................\n");
  // H marks the window with its frame, B the shadow and 7 the untouched cells. The shadow is two
  // columns wide at the right, 37 and 38, and one row high below, row 16.
  EXPECT_EQ(Colours(8, 17, 45),
            "777777777777777777777777777777777777777777777\n"
            "77777777HHHHHHHHHHHHHHHHHHHHHHHHHHHH777777777\n"
            "77777777HHHHHHHHHHHHHHHHHHHHHHHHHHHHBB7777777\n"
            "77777777HHHHHHHHHHHHHHHHHHHHHHHHHHHHBB7777777\n"
            "77777777HHHHHHHHHHHHHHHHHHHHHHHHHHHHBB7777777\n"
            "77777777HHHHHHHHHHHHHHHHHHHHHHHHHHHHBB7777777\n"
            "77777777HHHHHHHHHHHHHHHHHHHHHHHHHHHHBB7777777\n"
            "77777777HHHHHHHHHHHHHHHHHHHHHHHHHHHHBB7777777\n"
            "7777777777BBBBBBBBBBBBBBBBBBBBBBBBBBBB7777777\n"
            "777777777777777777777777777777777777777777777\n");
  std::string dots;
  for (int r = 0; r < 15; ++r) dots += std::string(45, '.') + "\n";
  EXPECT_EQ(Text(1, 7) + Text(18, 25), dots);
  EXPECT_EQ(WindowCurrent(), 1);
  // The saved background is the frame rectangle, rows 9-15, columns 9-36.
  const std::string& bg = Windows().WindowBuffers[1][1];
  ASSERT_GE(bg.size(), 2u);
  // The buffer starts with the column and row counts less one: 36 - 9 = 27 and 15 - 9 = 6.
  EXPECT_EQ(static_cast<uint8_t>(bg[0]), 27);
  EXPECT_EQ(static_cast<uint8_t>(bg[1]), 6);
  WindowClose(1);
  // The shadow lies outside the saved frame rectangle, yet closing has to put back its cells too.
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(WindowCurrent(), 0);
}

// The shadow at the screen's right and bottom edges: a strip that would
// leave the screen is left out, the right one narrows to reach column 80.
TEST_F(WindowTest, ShadowsStopAtTheScreenEdges) {
  struct Strip {
    int r1, c1, r2, c2;
  };
  struct Case {
    Inside in;
    std::vector<Strip> strips;
  };
  // The right strip takes columns c2 + 2 and c2 + 3 on rows r1 to r2 + 1, the bottom one row r2 +
  // 2 from column c1 + 1. With c2 = 78 only column 80 is left of the right strip, with c2 = 79
  // nothing; with r2 = 24 the bottom strip would be row 26 and is left out.
  const Case cases[] = {
      {{5, 40, 10, 77}, {{5, 79, 11, 80}, {12, 41, 12, 80}}},
      {{5, 40, 10, 78}, {{5, 80, 11, 80}, {12, 41, 12, 80}}},
      {{5, 40, 10, 79}, {{12, 41, 12, 80}}},
      {{19, 10, 23, 30}, {{19, 32, 24, 33}, {25, 11, 25, 33}}},
      {{20, 10, 24, 30}, {{20, 32, 25, 33}}},
      {{20, 60, 24, 79}, {}},
  };
  for (const Case& c : cases) {
    for (int r = 1; r <= 25; ++r) At(r, 1, std::string(80, 'x'));
    const Vram before = Snapshot();
    Open(1, c.in);
    std::string text, colours;
    for (int r = 1; r <= 25; ++r) {
      for (int col = 1; col <= 80; ++col) {
        bool frame =
            r >= c.in.r1 - 1 && r <= c.in.r2 + 1 && col >= c.in.c1 - 1 && col <= c.in.c2 + 1;
        bool shadow = false;
        for (const Strip& s : c.strips)
          shadow |= r >= s.r1 && r <= s.r2 && col >= s.c1 && col <= s.c2;
        // The frame is asked first, so a cell counts as shadow only outside it.
        colours += frame ? 'H' : shadow ? 'B' : '7';
        // Cells of the window itself are skipped here and in the loop below, so both strings hold
        // the same cells in the same order and no border characters.
        if (!frame) text += shadow ? ' ' : 'x';
      }
      colours += "\n";
    }
    std::string shown;
    for (int r = 1; r <= 25; ++r)
      for (int col = 1; col <= 80; ++col) {
        bool frame =
            r >= c.in.r1 - 1 && r <= c.in.r2 + 1 && col >= c.in.c1 - 1 && col <= c.in.c2 + 1;
        // The cast keeps the low byte of the video word, which is enough for the "x" or blank
        // expected outside the frame.
        if (!frame) shown += static_cast<char>(m.vram.Word(r, col));
      }
    EXPECT_EQ(Colours(), colours) << "window " << c.in.r1 << "," << c.in.c1 << "-" << c.in.r2 << ","
                                  << c.in.c2;
    EXPECT_EQ(shown, text) << "window " << c.in.c2 << "," << c.in.r2;
    WindowClose(1);
    EXPECT_EQ(Snapshot(), before);
  }
}

TEST_F(WindowTest, NoShadowWhenTheShadowCodeIsMinusOne) {
  DotScreen();
  ScreenInfo().shadowColour = -1;
  Open(1, {10, 10, 14, 35});
  // The code is set to 16 again once the window is drawn; nothing is drawn after that, so the
  // checks still see the window opened with -1.
  ScreenInfo().shadowColour = 16;
  EXPECT_EQ(Text(16, 16), std::string(45, '.') + "\n");
  EXPECT_EQ(Colours(10, 16, 45).find('B'), std::string::npos);
}

// What the screen looks like after opening windows over a busy screen,
// filling them, and closing some; on a machine of its own.
struct Outcome {
  // screen holds text and colours in readable form, vram the raw cells; current is the value of
  // WindowCurrent at the end.
  std::string screen;
  Vram vram;
  int current;
};

// Each of the three frames overlaps the other two, and all share rows 7 to 15, columns 32 to 45,
// so a wrong stacking order shows.
const Inside kFirst{4, 5, 14, 44}, kSecond{8, 20, 18, 60}, kThird{6, 33, 20, 72};

// Opens the handles in the order given, then raises bringToTop unless it is 0, then closes. A
// handle 0 in close closes every window.
Outcome Windows123(const std::vector<int>& open, const std::vector<int>& close,
                   int bringToTop = 0) {
  // Each object is declared before the scope that binds it, so on return the scopes end first and
  // never point to a destroyed machine or toolkit.
  platform::Headless hl;
  platform::System m(&hl);
  platform::SystemScope bind(m);
  toolkit::Toolkit tk;
  toolkit::ToolkitScope bindToolkit(tk);
  // The busy background is drawn before any window opens and is the same in every run, so a
  // difference between two results comes from the windows alone.
  screen_test::BusyScreen(m.console());
  GeneralInit();
  WindowInit();
  for (int h : open) {
    if (h == 1) {
      Open(1, kFirst, platform::Sjis("一番目"), 7);
      Fill(1, {"窓一の本文です。漢字が次の窓の枠で切られ", "abc全角の文字列がずっと続く行ですね"});
    } else if (h == 2) {
      Open(2, kSecond, "second", 6);
      Fill(2, {"", "", "second window 二番目の窓の中身"});
    } else {
      Open(3, kThird, platform::Sjis("三"), 5);
      Fill(3, {"", "", "", "", "x三番目の窓、奇数桁から始まる全角文字"});
    }
  }
  if (bringToTop) WindowSetCurrent(bringToTop);
  for (int h : close) WindowClose(h);
  return {screen_test::TextOf(hl) + screen_test::ColoursOf(m), screen_test::SnapshotOf(m),
          WindowCurrent()};
}

TEST(WindowStackTest, ClosingTheMiddleWindowIsAsIfItNeverOpened) {
  // Window 2 lies between the others, so closing it has to bring back window 1 and the background
  // beneath it without disturbing window 3 on top.
  Outcome closed = Windows123({1, 2, 3}, {2});
  Outcome never = Windows123({1, 3}, {});
  EXPECT_EQ(closed.screen, never.screen);
  EXPECT_TRUE(closed.vram == never.vram);
  EXPECT_EQ(closed.current, 3);

  Outcome bottom = Windows123({1, 2, 3}, {1});
  Outcome without = Windows123({2, 3}, {});
  EXPECT_EQ(bottom.screen, without.screen);
  EXPECT_TRUE(bottom.vram == without.vram);
}

TEST(WindowStackTest, BringingAWindowToTheTopRestacksTheScreen) {
  // Raising 1 in the stack 1, 2, 3 has to give the stack 2, 3, 1, the same as opening in that
  // order.
  Outcome raised = Windows123({1, 2, 3}, {}, 1);
  Outcome direct = Windows123({2, 3, 1}, {});
  EXPECT_EQ(raised.screen, direct.screen);
  EXPECT_TRUE(raised.vram == direct.vram);
  EXPECT_EQ(raised.current, 1);
}

TEST(WindowStackTest, ClosingEveryWindowRestoresTheScreenCellForCell) {
  const Outcome untouched = Windows123({}, {});
  // The first order closes all three with handle 0; the others close them singly from the top,
  // from the bottom and starting with the middle one.
  const std::vector<std::vector<int>> orders = {{0}, {3, 2, 1}, {1, 2, 3}, {2, 1, 3}, {1, 3, 2}};
  for (const auto& order : orders) {
    Outcome o = Windows123({1, 2, 3}, order);
    EXPECT_EQ(o.screen, untouched.screen) << "first closed: " << order[0];
    EXPECT_TRUE(o.vram == untouched.vram) << "first closed: " << order[0];
    // Compared with 0 and not with the untouched run, since WindowCurrent is -1 until a first
    // window has been opened.
    EXPECT_EQ(o.current, 0);
  }
}

TEST_F(WindowTest, ReopeningAHandleMovesTheWindow) {
  screen_test::BusyScreen(con());
  const Vram busy = Snapshot();
  Open(1, {5, 5, 10, 30}, "old");
  Open(1, {12, 20, 20, 60}, "new");
  const std::string moved = Screen();
  EXPECT_EQ(Windows().WindowStatus.openWindows, 1);
  WindowClose(1);
  EXPECT_EQ(Snapshot(), busy);
  Open(1, {12, 20, 20, 60}, "new");
  // The moved window has to look like one opened there at first, so no trace of the old place may
  // remain.
  EXPECT_EQ(Screen(), moved);
}

TEST_F(WindowTest, RefusedRectanglesChangeNothing) {
  DotScreen();
  Open(1, {10, 10, 12, 20});
  const std::string before = Screen();
  // Each rectangle breaks one limit through its frame: row 1 above, column 0 at the left, column
  // 81 at the right, row 26 below. The inside may thus use rows 3 to 24 and columns 2 to 79.
  const Inside bad[] = {{2, 10, 5, 20}, {5, 1, 8, 20}, {5, 10, 8, 80}, {20, 10, 25, 20}};
  for (const Inside& in : bad) Open(2, in);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(WindowCurrent(), 1);
  Open(11, {5, 5, 6, 6});  // no such handle
  Open(0, {5, 5, 6, 6});
  EXPECT_EQ(Screen(), before);
  // Reversed corners are put in order.
  Open(2, {8, 40, 4, 30});
  // Rows 4 to 8 are 5 and columns 30 to 40 are 11, both ends counted.
  EXPECT_EQ(WindowRows(2), 5);
  EXPECT_EQ(WindowCols(2), 11);
}

TEST_F(WindowTest, Queries) {
  EXPECT_EQ(WindowCurrent(), -1);
  EXPECT_EQ(WindowNext(), 1);
  Open(1, {5, 5, 10, 20});
  Open(3, {8, 15, 12, 30});
  // WindowNext gives the lowest free handle, which is the gap between 1 and 3.
  EXPECT_EQ(WindowNext(), 2);
  EXPECT_EQ(WindowRows(1), 6);
  EXPECT_EQ(WindowCols(1), 16);
  EXPECT_EQ(WindowRows(2), 0);
  EXPECT_EQ(WindowCols(2), 0);
  // A handle outside the table gives 0, like one that is not open.
  EXPECT_EQ(WindowRows(42), 0);

  struct Case {
    int row, col, handle;
  };
  // The frames count as part of a window: 1 covers (4, 4)-(11, 21) and 3 covers (7, 14)-(13, 31).
  // Where they overlap, as at (9, 16), the upper window 3 answers. Shadows do not count, so (14,
  // 20) and (10, 32) give 0.
  const Case cases[] = {{4, 4, 1},  {11, 21, 3}, {11, 4, 1},  {6, 21, 1}, {9, 16, 3}, {13, 31, 3},
                        {7, 10, 1}, {14, 20, 0}, {10, 32, 0}, {3, 4, 0},  {12, 22, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(WhichWindow(c.row, c.col), c.handle) << c.row << "," << c.col;

  WindowClose(3);
  EXPECT_EQ(WindowRows(3), 0);
  EXPECT_EQ(WindowCurrent(), 1);
  WindowClose(3);  // already closed: nothing
  // Handle 0 closes all open windows.
  WindowClose(0);
  EXPECT_EQ(WindowCurrent(), 0);
  EXPECT_EQ(Windows().WindowStatus.openWindows, 0);
  for (int h = 1; h <= kMaxWindows; ++h) Open(h, {3 + h, 3 + h, 8 + h, 20 + h});
  // With all kMaxWindows handles in use there is none to offer, and the answer is 0.
  EXPECT_EQ(WindowNext(), 0);
  WindowClose(0);
  EXPECT_EQ(WindowNext(), 1);
}

TEST_F(WindowTest, RecordsTypeAndTitle) {
  WindowOpen(2, 5, 5, 10, 30, 1, 6, 0, 7, 4, 1, 1, 0, 1, 2, "a title longer than fifteen");
  const WindowRecord& w = Windows().WindowTable[2];
  // The type adds 1 for movable, 2 for closable, 4 for resizable and 8 times the border number,
  // here 2 * 8 = 16; a modal window has the sum negated.
  EXPECT_EQ(w.windowType, -(1 + 2 + 16));
  EXPECT_EQ(w.title, "a title longer ");
  EXPECT_EQ(w.cursorRow, 1);
  EXPECT_EQ(w.cursorCol, 1);
  EXPECT_EQ(w.textFore, 1);
  EXPECT_EQ(w.highlight, 4);
  // A window without border and marks cannot be modal.
  WindowOpen(3, 5, 5, 10, 30, 0, 7, 0, 7, 4, 0, 0, 0, 1, 0, "");
  // With nothing to add the sum is 0, and a minus sign on 0 cannot mark it as modal.
  EXPECT_EQ(Windows().WindowTable[3].windowType, 0);
  // A two-byte character cut by the title's limit is dropped whole.
  WindowOpen(4, 5, 5, 10, 30, 0, 7, 0, 7, 4, 0, 0, 0, 0, 1, platform::Sjis("abcdefghijklmn漢"));
  // Fourteen letters leave one of the 15 bytes, which would hold half the character; a blank takes
  // its place.
  EXPECT_EQ(Windows().WindowTable[4].title, "abcdefghijklmn ");
}

TEST(WindowBorderTest, FrameStringsFromTypes) {
  toolkit::Toolkit tk;
  toolkit::ToolkitScope bindToolkit(tk);
  GeneralInit();
  struct Case {
    int type;
    std::string frame;
  };
  // The string reads in threes: top, middle, bottom and separator line, as the "+-+| |+-++-+" of
  // type 16 shows, with ST at the end. Flag 2 replaces the first character, 1 the second and 4 the
  // ninth, the bottom right corner, even without a border. The sign of the type makes no
  // difference.
  const Case cases[] = {
      {8, "\x98\x95\x99\x96 \x96\x9A\x95\x9B\x93\x95\x92ST"},
      {16, "+-+| |+-++-+ST"},
      {0, "            ST"},
      {8 + 1 + 2 + 4, "\xE0\xDB\x99\x96 \x96\x9A\x95\xED\x93\x95\x92ST"},
      {-(16 + 2), "\xE0-+| |+-++-+ST"},
      {1, " \xDB          ST"},
  };
  for (const Case& c : cases) EXPECT_EQ(WindowBorder(c.type), c.frame) << c.type;
}

}  // namespace
