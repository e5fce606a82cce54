#include "platform/terminal/screen_mirror.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/terminal/curses_screen.h"
#include "platform/terminal/terminfo.h"
#include "platform/text/glyphs.h"
#include "platform/text/sjis.h"
#include "support/counting_pty.h"
#include "tests/platform_terminal/recording_pty.h"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

namespace platform::terminal {
namespace {

class ScreenMirrorTest : public ::testing::Test {
 protected:
  void Put(int row, int col, uint16_t word, uint8_t attr = 0xE1) {
    m.vram.SetWord(row, col, word);
    m.vram.SetAttr(row, col, attr);
  }
  void PutKanji(int row, int col, unsigned char lead, unsigned char trail, uint8_t attr = 0xE1) {
    uint16_t l, r;
    TextVram::KanjiWords(lead, trail, l, r);
    Put(row, col, l, attr);
    Put(row, col + 1, r, attr);
  }
  const Cell& At(int row, int col) {
    ComposeScreen(m, false, cells);
    return terminal::At(cells, row, col);
  }
  Headless backend;
  System m{&backend};
  ScreenCells cells;
};

TEST_F(ScreenMirrorTest, TwoByteCharactersAndLoneHalves) {
  PutKanji(1, 1, 0x93, 0xFA);  // 日: one wide glyph over two cells
  EXPECT_EQ(At(1, 1).ch, U'日');
  EXPECT_EQ(At(1, 1).width, 2);
  EXPECT_EQ(At(1, 2).width, 0);
  PutKanji(1, 5, 0x86, 0xAE);  // ┌ of the PC-9801's row: the corner and its line
  EXPECT_EQ(At(1, 5).ch, U'┌');
  EXPECT_EQ(At(1, 6).ch, U'─');
  EXPECT_EQ(At(1, 6).width, 1);
  // A left half alone, and a right half alone: blanks.
  uint16_t l, r;
  TextVram::KanjiWords(0x93, 0xFA, l, r);
  Put(2, 1, l);
  Put(2, 3, r);
  EXPECT_EQ(At(2, 1).ch, U' ');
  EXPECT_EQ(At(2, 3).ch, U' ');
  // A left half in the last column cannot be whole.
  Put(3, 80, l);
  EXPECT_EQ(At(3, 80).ch, U' ');
  EXPECT_EQ(At(3, 80).width, 1);
  // Single-byte graphic codes.
  Put(4, 1, 0x98);
  EXPECT_EQ(At(4, 1).ch, U'┌');
}

TEST_F(ScreenMirrorTest, ColoursReverseHiddenAndTheGraphicsPlane) {
  Put(1, 1, 'A', 0x41);  // red
  EXPECT_EQ(At(1, 1).fg, 2);
  EXPECT_EQ(At(1, 1).bg, 0);
  Put(1, 2, 'B', 0xC5);  // reverse yellow (red + green)
  EXPECT_EQ(At(1, 2).fg, 0);
  EXPECT_EQ(At(1, 2).bg, 6);
  Put(1, 3, 'C', 0xE0);  // bit 0 clear: not shown
  EXPECT_EQ(At(1, 3).ch, U' ');
  // The magenta desktop shows under text on black, not under reverse text.
  m.graphics.FillBox(0, 16, 639, 47, 3);
  Put(2, 1, 'D', 0xE1);
  Put(2, 2, 'E', 0x25);  // reverse blue
  Put(3, 1, ' ', 0xE1);
  EXPECT_EQ(At(2, 1).bg, 3);
  EXPECT_EQ(At(2, 1).fg, 7);
  EXPECT_EQ(At(2, 2).bg, 1);
  EXPECT_EQ(At(3, 1).bg, 3);
  // Taken per cell, at the cell's centre.
  m.graphics.FillBox(8 * 10, 16 * 5, 8 * 10 + 7, 16 * 5 + 15, 8);
  EXPECT_EQ(At(6, 11).bg, 8);
  EXPECT_EQ(At(6, 12).bg, 0);
  // Colour 16 is the PC-9801's dark grey, not black.
  m.console().GraphicsBox(8 * 11, 16 * 5, 8 * 11 + 7, 16 * 5 + 15, 16, true);
  EXPECT_EQ(At(6, 12).bg, 16);
}

TEST_F(ScreenMirrorTest, MousePointerIsNotDrawn) {
  Put(5, 10, 'X', 0xE1);
  int16_t ax = 1, bx = 0, cx = 0, dx = 0;
  m.mouse.Call(ax, bx, cx, dx);
  m.mouse.MoveTo(9 * 8 + 3, 4 * 16 + 2);
  EXPECT_EQ(At(5, 10).fg, 7);
  EXPECT_EQ(At(5, 10).bg, 0);
  EXPECT_EQ(At(1, 1).bg, 0);  // nor where the pointer starts
}

// The rectangle VELKUTI draws round its menu, in cyan on black.
TEST_F(ScreenMirrorTest, OneDotOutlinesShowAsStrokesWhereNoTextIs) {
  m.graphics.OutlineBox(200, 144, 440, 288, 5);
  Put(10, 30, 'T', 0xE1);  // text on the line stays text
  struct Case {
    int row, col;
    char32_t ch;
  } cases[] = {{10, 26, U'┌'}, {10, 27, U'─'}, {10, 55, U'─'}, {10, 56, U'┐'}, {10, 30, U'T'},
               {11, 26, U'│'}, {18, 56, U'│'}, {19, 26, U'└'}, {19, 40, U'─'}, {19, 56, U'┘'},
               {9, 26, U' '},  {10, 25, U' '}, {14, 40, U' '}, {20, 56, U' '}, {10, 57, U' '}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    EXPECT_EQ(At(c.row, c.col).ch, c.ch);
    EXPECT_EQ(At(c.row, c.col).fg, c.ch == U' ' ? 7 : c.ch == U'T' ? 7 : 5);
    EXPECT_EQ(At(c.row, c.col).bg, 0);
  }
  // A line through reverse text is covered by it.
  Put(11, 26, ' ', 0x25);
  EXPECT_EQ(At(11, 26).ch, U' ');
  // Lines where two one-dot lines meet and cross.
  m.graphics.Line(0, 8 * 16 + 3, 639, 8 * 16 + 3, 2);
  m.graphics.Line(4 * 8 + 2, 0, 4 * 8 + 2, 399, 2);
  EXPECT_EQ(At(9, 5).ch, U'┼');
  EXPECT_EQ(At(9, 5).fg, 2);
  // A line that ends a dot into a cell draws nothing there; half-way, a stroke.
  m.graphics.Line(0, 22 * 16 + 4, 8 * 20, 22 * 16 + 4, 6);
  m.graphics.Line(8 * 30, 22 * 16 + 4, 8 * 40 + 3, 22 * 16 + 4, 6);
  EXPECT_EQ(At(23, 20).ch, U'─');
  EXPECT_EQ(At(23, 21).ch, U' ');
  EXPECT_EQ(At(23, 41).ch, U'─');
  EXPECT_EQ(At(23, 42).ch, U' ');
}

TEST_F(ScreenMirrorTest, FilledAreasAndBlackDrawNoStrokes) {
  // The viewer's desktop: magenta from (1,1), a blue band to y = 32 that
  // reaches one dot into row 3, and the black column x = 0 beside it.
  m.graphics.FillBox(1, 1, 639, 399, 3);
  m.graphics.FillBox(1, 16, 639, 32, 1);
  for (int row : {1, 2, 3, 4})
    for (int col : {1, 2, 40, 80}) {
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
      EXPECT_EQ(At(row, col).ch, U' ');
    }
  EXPECT_EQ(At(2, 40).bg, 1);
  EXPECT_EQ(At(3, 40).bg, 3);
}

// Strokes kept from the last screen are the plane's own after each change.
TEST_F(ScreenMirrorTest, KeptStrokesFollowThePlane) {
  StrokeCache strokes;
  ScreenCells kept;
  const std::function<void(GraphicsPlane&)> steps[] = {
      [](GraphicsPlane& g) { g.FillBox(0, 0, 639, 399, 3); },
      [](GraphicsPlane& g) { g.OutlineBox(200, 144, 440, 288, 5); },
      [](GraphicsPlane& g) { g.Line(0, 8 * 16 + 3, 639, 8 * 16 + 3, 2); },
      [](GraphicsPlane& g) { g.FillBox(190, 140, 300, 200, 3); },  // part of the box covered
      [](GraphicsPlane& g) { g.SetDot(440, 200, 3); },             // a gap in one side
      [](GraphicsPlane& g) { g.Clear(0); },
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i](m.graphics);
    ComposeScreen(m, false, kept, &strokes);
    ComposeScreen(m, false, cells);
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kCols; ++c)
        ASSERT_EQ(terminal::At(kept, r, c), terminal::At(cells, r, c)) << r << "," << c;
  }
}

// The composer's kept rows are the screen's own after each change of the
// text, its attributes, the plane or the terminal's widths.
TEST_F(ScreenMirrorTest, KeptRowsFollowTheScreen) {
  ScreenComposer composer;
  bool ambiguous = false;
  // Every two-byte code of the lead bytes 0x81-0x8A and 0x93-0x98, so that
  // far more characters pass than the composer keeps at once.
  auto fill = [&](int lead, int first_trail) {
    int trail = first_trail;
    for (int r = 4; r <= 24; ++r)
      for (int c = 1; c < kCols; c += 2, trail = trail == 0xFC ? 0x40 : trail + 1)
        PutKanji(r, c, static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
  };
  uint16_t l, r;
  TextVram::KanjiWords(0x93, 0xFA, l, r);
  const std::function<void()> steps[] = {
      [&] { fill(0x93, 0x40); },
      [&] { Put(10, 5, 'A'); },                       // half of a character overwritten
      [&] { Put(11, 7, ' ', 0x25); },                 // an attribute alone
      [&] { Put(12, 9, m.vram.Word(12, 9), 0xE0); },  // hidden
      [&] { m.graphics.OutlineBox(200, 144, 440, 288, 5); },
      [&] { Put(5, 80, l); },  // a left half in the last column
      [&] { Put(6, 1, r); },   // a right half alone
      [&] { ambiguous = true; },
      [&] { fill(0x86, 0x9F); },  // the PC-9801's line-drawing row
      [&] { ambiguous = false; },
  };
  for (size_t i = 0; i < std::size(steps) + 12; ++i) {
    SCOPED_TRACE(i);
    if (i < std::size(steps))
      steps[i]();
    else
      fill(i % 2 ? 0x81 + static_cast<int>(i - std::size(steps)) : 0x98,
           0x40 + static_cast<int>(i) * 7);
    const ScreenCells& kept = composer.Compose(m, ambiguous);
    ComposeScreen(m, ambiguous, cells);
    for (int row = 1; row <= kRows; ++row)
      for (int col = 1; col <= kCols; ++col)
        ASSERT_EQ(terminal::At(kept, row, col), terminal::At(cells, row, col)) << row << "," << col;
  }
}

TEST_F(ScreenMirrorTest, AmbiguousWideTerminalsGetAsciiFrames) {
  Put(1, 1, 0x98);
  Put(1, 2, 0x95);
  PutKanji(1, 3, 0x86, 0xA4);  // │ of the PC-9801's row
  ComposeScreen(m, true, cells);
  EXPECT_EQ(terminal::At(cells, 1, 1).ch, U'+');
  EXPECT_EQ(terminal::At(cells, 1, 2).ch, U'-');
  EXPECT_EQ(terminal::At(cells, 1, 3).ch, U'|');
  EXPECT_EQ(terminal::At(cells, 1, 4).ch, U' ');
}

// The terminal side of a pseudo-terminal, drained into a string.

TEST_F(ScreenMirrorTest, OnlyChangedCellsAreSent) {
  support::CountingPty pty;
  CursesScreen screen;
  ASSERT_TRUE(screen.Open(pty.slave(), pty.slave(), "xterm-256color"));
  Console& con = m.console();
  for (int r = 1; r <= 25; ++r) {
    con.Locate(r, 1);
    con.Print(Sjis("日本語のテキストと ASCII text on every row of the screen 0123456789"));
  }
  ComposeScreen(m, false, cells);
  screen.Draw(cells, 1, 1, false);
  size_t first = pty.Settled();
  EXPECT_GT(first, 25u * 60);
  // Nothing changed: nothing sent.
  screen.Draw(cells, 1, 1, false);
  EXPECT_EQ(pty.Settled(), first);
  // One cell changed: a cursor move and the character, not a row.
  Put(12, 40, 'Z', 0x41);
  ComposeScreen(m, false, cells);
  screen.Draw(cells, 1, 1, false);
  size_t one = pty.Settled() - first;
  EXPECT_GT(one, 0u);
  EXPECT_LT(one, 64u);  // a row would be 80 and more
  screen.Close();
}

}  // namespace
}  // namespace platform::terminal

namespace platform::terminal {
namespace {

int Cells(const std::string& utf8) {
  int n = 0;
  for (char32_t c : CodePoints(utf8)) n += CellWidth(c);
  return n;
}

TEST(TooSmallMessage, WrapsToTheTerminalsWidth) {
  for (int cols : {60, 24, 9}) {
    SCOPED_TRACE(cols);
    std::string all;
    for (const std::string& l : TooSmallMessage(cols, 20)) {
      EXPECT_LE(Cells(l), cols) << l;
      all += l + " ";
    }
    EXPECT_NE(all.find("this one is " + std::to_string(cols) + " x 20."), std::string::npos) << all;
    EXPECT_NE(all.find("Please enlarge"), std::string::npos) << all;
  }
  // Words stay whole where they fit; text without blanks breaks by cells.
  EXPECT_EQ(WrapToWidth("needs a terminal", 10), (std::vector<std::string>{"needs a", "terminal"}));
  EXPECT_EQ(WrapToWidth("端末を広げて", 5), (std::vector<std::string>{"端末", "を広", "げて"}));
}

}  // namespace
}  // namespace platform::terminal

namespace platform::terminal {
namespace {

TEST(CursesScreenTest, CursorStyleFollowsTheShapeAndIsResetOnClose) {
  testsupport::RecordingPty pty;
  CursesScreen screen;
  ASSERT_TRUE(screen.Open(pty.slave(), pty.slave(), "xterm-256color"));
  ScreenCells cells{};
  screen.Draw(cells, 1, 1, false);
  EXPECT_EQ(pty.Settled().find(" q"), std::string::npos);  // hidden: no style sent
  pty.Clear();
  screen.Draw(cells, 2, 1, true, false);
  EXPECT_NE(pty.Settled().find("\x1b[3 q"), std::string::npos);  // underline
  pty.Clear();
  screen.Draw(cells, 3, 1, true, true);
  EXPECT_NE(pty.Settled().find("\x1b[1 q"), std::string::npos);  // block
  pty.Clear();
  screen.Close();
  EXPECT_NE(pty.Settled().find("\x1b[2 q"), std::string::npos);  // the terminal's own
  EXPECT_EQ(screen.ResetCursorStyle(), "\x1b[2 q");
}

// Colours the terminal has no two of for a cell's text and background: the
// text takes the colour that stands out (VELKD's indicator is white on grey).
TEST(CursesScreenTest, TextAndBackgroundOfOneTerminalColourContrast) {
  struct Case {
    int fg, bg, colours;
    TerminalColours want;
  } cases[] = {
      {7, 8, 8, {COLOR_BLACK, COLOR_WHITE}},       // white on grey: both white
      {1, 9, 8, {COLOR_WHITE, COLOR_BLUE}},        // blue on light blue
      {6, 14, 8, {COLOR_BLACK, COLOR_YELLOW}},     // yellow on light yellow
      {7, 8, 256, {COLOR_WHITE, 246}},             // 256 colours: as they are
      {7, 8, 16, {COLOR_WHITE, 8 + COLOR_BLACK}},  // grey as bright black
      {0, 16, 8, {COLOR_WHITE, COLOR_BLACK}},      // black on dark grey
      {7, 0, 8, {COLOR_WHITE, COLOR_BLACK}},       // distinct: untouched
      {0, 0, 8, {COLOR_BLACK, COLOR_BLACK}},       // the same colour is meant so
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fg) + " on " + std::to_string(c.bg) + ", " +
                 std::to_string(c.colours));
    EXPECT_EQ(ColoursFor(c.fg, c.bg, c.colours), c.want);
  }
  // What an eight-colour terminal is sent for white text on grey.
  testsupport::RecordingPty pty;
  CursesScreen screen;
  ASSERT_TRUE(screen.Open(pty.slave(), pty.slave(), "xterm"));
  ScreenCells cells{};
  At(cells, 1, 1) = Cell{U'A', 1, 7, 8};
  screen.Draw(cells, 1, 1, false);
  std::string sent = pty.Settled();
  EXPECT_NE(sent.find("\x1b[30m"), std::string::npos);
  EXPECT_NE(sent.find("\x1b[47m"), std::string::npos);
  screen.Close();
}

// After a clear the blanks are left as they are only where the clear leaves
// them black (background colour erase); else the terminal's own background
// would show, and every cell is written.
TEST(CursesScreenTest, BlanksAfterAClearAreWrittenWhereTheClearIsNotBlack) {
  for (auto [term, erases_black] :
       {std::pair{"xterm-256color", true}, std::pair{"screen", false}}) {
    SCOPED_TRACE(term);
    testsupport::RecordingPty pty;
    CursesScreen screen;
    ASSERT_TRUE(screen.Open(pty.slave(), pty.slave(), term));
    ScreenCells cells{};
    At(cells, 25, 80) = Cell{U'Z'};
    screen.Draw(cells, 1, 1, false);
    std::string sent = pty.Settled();
    size_t blanks = std::count(sent.begin(), sent.end(), ' ');
    if (erases_black)
      EXPECT_LT(blanks, 10u);
    else
      EXPECT_GE(blanks, 25u * 80 - 2);
    EXPECT_NE(sent.find('Z'), std::string::npos);
    screen.Close();
  }
}

// The ANSI cursor address, filled in without terminfo's interpreter, is what
// the interpreter gives.
TEST(CursesScreenTest, AnsiCursorAddressesAreTerminfosOwn) {
  const std::string cup = "\x1b[%i%p1%d;%p2%dH";
  for (int row : {0, 1, 8, 9, 10, 24, 99, 999})
    for (int col : {0, 9, 79, 99, 100, 4095}) {
      char* want = tiparm(cup.c_str(), row, col);
      ASSERT_NE(want, nullptr);
      EXPECT_EQ(TerminfoParam(cup, row, col), want) << row << "," << col;
    }
}

TEST(CursesScreenTest, PaddingIsNotWrittenAndTerminalsThatCannotPlaceTheCursorAreRefused) {
  EXPECT_EQ(StripPadding("\x1b[%i%p1%d;%p2%dH$<5>"), "\x1b[%i%p1%d;%p2%dH");
  EXPECT_EQ(StripPadding("a$<2*/>b$<1.5>c"), "abc");
  EXPECT_EQ(StripPadding("$5 $<x> $<>"), "$5 $<x> $<>");  // no padding: kept
  {
    testsupport::RecordingPty pty;
    CursesScreen screen;
    ASSERT_TRUE(screen.Open(pty.slave(), pty.slave(), "vt100"));
    ScreenCells cells{};
    At(cells, 1, 1) = Cell{U'A'};
    At(cells, 1, 2) = Cell{U'B', 1, 7, 4};  // a background: reverse without colours
    screen.Draw(cells, 1, 1, false);
    screen.Close();
    std::string sent = pty.Settled();
    EXPECT_EQ(sent.find("$<"), std::string::npos);
    EXPECT_NE(sent.find("A\x1b[7mB"), std::string::npos);
  }
  for (auto [term, problem] : {std::pair{"dumb", "cannot place its cursor"},
                               std::pair{"no-such-terminal-here", "no terminal description"}}) {
    SCOPED_TRACE(term);
    testsupport::RecordingPty pty;
    CursesScreen screen;
    EXPECT_FALSE(screen.Open(pty.slave(), pty.slave(), term));
    EXPECT_NE(screen.Problem().find(problem), std::string::npos);
    EXPECT_FALSE(screen.IsOpen());
    EXPECT_EQ(pty.Settled(), "");  // nothing written to a terminal it cannot use
  }
}

}  // namespace
}  // namespace platform::terminal
