// The screen: status numbers, text rows and their colours, the frame and the
// scroll indicator, and the movement keys at both ends of the document.
#include "VELKD/display.h"

#include "VELKD/movement.h"
#include "platform/terminal/screen_mirror.h"
#include "platform/text/keys.h"
#include "tests/velkd/velkd_fixture.h"

namespace {

using platform::Headless;
using velkd_test::DocTest;
using velkd_test::Lines;

// Adds nothing to the fixture; it only gives these tests their suite name. The document d, the
// machine m, the headless screen hl and helpers such as Open, ShowAt and Row are inherited.
class Display : public DocTest {};

TEST_F(Display, StatusNumbersStandAtTheirColumns) {
  Open(Lines(100));
  velkd::IndexRest(d);
  ShowAt(50, 7);  // line 56: page 2, line 1 of it
  velkd::RedrawText(d);
  // The substr offsets count from 0 while screen rows and columns count from 1, so offset 42 is
  // column 43, and the colour read at column 45 lies inside the page number.
  EXPECT_EQ(hl.Row(2).substr(42, 4), "   2");
  EXPECT_EQ(hl.Row(2).substr(54, 3), "  1");
  EXPECT_EQ(hl.Row(2).substr(65, 5), "   56");
  EXPECT_EQ(hl.Row(2).substr(73, 5), " 100 ");
  EXPECT_EQ(hl.ColourAt(2, 45), (Headless::Colour{5, true, 0}));
  d.LinesPerPage = 66;
  velkd::RedrawText(d);
  EXPECT_EQ(hl.Row(2).substr(42, 4), "   1");
  EXPECT_EQ(hl.Row(2).substr(54, 3), " 56");
}

TEST_F(Display, CursorRowIsBlackOnWhiteAndFormFeedsAreNotShown) {
  Open("\fpage two\r\n" + Lines(5));
  ShowAt(1, 2);
  velkd::RedrawText(d);
  // Text row 1 is drawn on screen row 3, so the cursor on text row 2 shows on screen row 4. The
  // document has 6 lines, which leaves screen row 9, text row 7, blank.
  EXPECT_EQ(Row(3), "page two");
  EXPECT_EQ(Row(4), "line 1");
  EXPECT_EQ(hl.ColourAt(4, 1), (Headless::Colour{7, true, 0}));
  EXPECT_EQ(hl.ColourAt(3, 1), (Headless::Colour{7, false, 0}));
  EXPECT_EQ(Row(9), "");  // beyond the document
}

TEST_F(Display, FrameAndIndicatorOnTheGraphicsPlane) {
  // Colour 3 is a background to draw over: the frame and indicator must put their own colours on
  // top, and row 12 in the middle must still read 3.
  m.graphics.FillBox(1, 1, 639, 399, 3);
  velkd::DrawFrame();
  velkd::DrawScrollIndicator();
  EXPECT_EQ(Row(2), "file:                 カーソル行のページは     ページ     行  ／");
  EXPECT_EQ(Row(24).substr(59), "↑ ↑ ▲     ▼ ↓ ↓");
  EXPECT_EQ(Row(25),
            std::string(15, ' ') + "右端の指定行のリターンでジャンプ　　（メニュウ　ＧＲＰＨ）");
  EXPECT_EQ(hl.ColourAt(2, 30).graphics, 1);
  EXPECT_EQ(hl.ColourAt(25, 5).graphics, 1);
  EXPECT_EQ(hl.ColourAt(12, 5).graphics, 3);
  EXPECT_EQ(hl.ColourAt(24, 62).graphics, 8);
  // A text cell is 8 by 16 dots, so dot (480, 368) is the top left dot of column 61 on row 24, and
  // y = 384 is already the first dot line of row 25.
  EXPECT_EQ(m.graphics.Dot(480, 368), 7);  // raised edges
  EXPECT_EQ(m.graphics.Dot(480, 384), 16);
  EXPECT_EQ(m.graphics.Dot(601, 375), 16);
  EXPECT_EQ(m.graphics.Dot(502, 375), 16);  // a groove
  EXPECT_EQ(m.graphics.Dot(503, 375), 7);
}

// In the terminal the raised edges of the indicator and the one-dot strip
// that the viewer's band leaves at x = 0 are no lines: nothing is drawn for
// them where no text covers them.
TEST_F(Display, EdgesOfFilledAreasShowNoStrokesInTheTerminal) {
  m.graphics.FillBox(0, 16, 639, 48, 1);  // the viewer's band, left on the plane
  // This fill starts at x = 1, so it must come after the band: it then leaves just the band's dots
  // at x = 0, which row 3 is checked for below.
  m.graphics.FillBox(1, 1, 639, 399, 3);
  velkd::DrawFrame();
  velkd::DrawScrollIndicator();
  platform::terminal::ScreenCells cells;
  platform::terminal::ComposeScreen(m, false, cells);
  // Joins the characters of columns from to to, both included, one per cell.
  auto row_text = [&](int row, int from, int to) {
    std::u32string s;
    for (int c = from; c <= to; ++c) s += platform::terminal::At(cells, row, c).ch;
    return s;
  };
  EXPECT_EQ(row_text(24, 66, 69), U"    ");
  EXPECT_EQ(row_text(25, 74, 80), U"       ");
  EXPECT_EQ(row_text(3, 1, 2), U"  ");
  EXPECT_EQ(row_text(24, 77, 78), U"  ");
  // The fill itself must still be there, so that the blanks above cannot pass merely because no
  // indicator was drawn.
  EXPECT_EQ(platform::terminal::At(cells, 24, 66).bg, 8);
}

TEST_F(Display, IndicatorPartsAreKeys) {
  // Checks the outer columns of each arrow group; the gap between them, columns 66 to 69, and the
  // column past the right end give an empty string.
  EXPECT_EQ(velkd::IndicatorKey(60), platform::keys::kPageUp);
  EXPECT_EQ(velkd::IndicatorKey(65), platform::keys::kUp);
  EXPECT_EQ(velkd::IndicatorKey(66), "");
  EXPECT_EQ(velkd::IndicatorKey(69), "");
  EXPECT_EQ(velkd::IndicatorKey(70), platform::keys::kDown);
  EXPECT_EQ(velkd::IndicatorKey(75), platform::keys::kPageDown);
  EXPECT_EQ(velkd::IndicatorKey(76), "");
}

enum Key { kUp, kDown, kPageDown, kPageUp };

// Calls the movement routines directly, without going through the keyboard queue, so that the case
// table can name a key as plain data.
void Press(velkd::DocumentState& d, Key k) {
  switch (k) {
    case kUp: velkd::MoveUp(d); break;
    case kDown: velkd::MoveDown(d); break;
    case kPageDown: velkd::PageDown(d); break;
    case kPageUp: velkd::PageUp(d); break;
  }
}

// The window holds 21 text rows. Paging keeps the cursor row and limits the top line: with 30
// lines the last top is 30 - 21 + 1 = 10, and paging up from 15 stops at 1. The cursor may stand
// on blank rows below a short document.
TEST_F(Display, MovementKeysAtBothEnds) {
  struct Case {
    const char* what;
    int lines, top, row;
    Key key;
    int want_top, want_row;
  } cases[] = {
      {"up at the first line", 100, 1, 1, kUp, 1, 1},
      {"up at row 1 scrolls", 100, 5, 1, kUp, 4, 1},
      {"down over blank rows", 10, 1, 20, kDown, 1, 21},
      {"down at row 21 scrolls", 100, 1, 21, kDown, 2, 21},
      {"down at the last line", 100, 80, 21, kDown, 80, 21},
      {"page down moves 21 lines", 100, 1, 3, kPageDown, 22, 3},
      {"page down stops at the last 21 lines", 30, 1, 3, kPageDown, 10, 3},
      {"page down in a short document", 10, 1, 1, kPageDown, 1, 1},
      {"page up moves 21 lines", 100, 30, 4, kPageUp, 9, 4},
      {"page up stops at line 1", 100, 15, 4, kPageUp, 1, 4},
      {"page up at line 1", 10, 1, 1, kPageUp, 1, 1},
  };
  for (const Case& c : cases) {
    Reopen(Lines(c.lines));
    ShowAt(c.top, c.row);
    Press(d, c.key);
    EXPECT_EQ(d.TopLine, c.want_top) << c.what;
    EXPECT_EQ(d.CursorTextRow, c.want_row) << c.what;
    // TopLine alone is not enough: the stored text of row 1 must have moved along with it.
    EXPECT_EQ(velkd_test::Trimmed(d.Row(1)), "line " + std::to_string(c.want_top)) << c.what;
  }
}

TEST_F(Display, ScrollingPastTheFirstPassIndexesTheRest) {
  Open(Lines(600));
  ShowAt(530, 21);
  velkd::MoveDown(d);
  EXPECT_EQ(d.LineCount, 600);
  EXPECT_EQ(d.TopLine, 531);
  EXPECT_EQ(Row(23), "line 551");
}

TEST_F(Display, EverySeventhMovementDropsTheKeysTypedAhead) {
  Open(Lines(100));
  ShowAt(1, 1);
  for (int i = 0; i < 6; ++i) velkd::MoveDown(d);
  EXPECT_EQ(d.RepeatCount, 6);
  // The key is queued just before the seventh movement, the one that empties the queue and sets
  // the count back to 0. Seven moves from row 1 end on row 8, so the dropped key moves nothing.
  m.keyboard.Push(platform::scan::kDown, 0);
  velkd::MoveDown(d);
  EXPECT_TRUE(m.keyboard.Empty());
  EXPECT_EQ(d.RepeatCount, 0);
  EXPECT_EQ(d.CursorTextRow, 8);
}

}  // namespace
