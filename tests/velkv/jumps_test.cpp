// The jump commands: first and last line, the line-input dialog, and back to
// the page before the jump, in files of 500 and 15 display lines.
#include "VELKV/jumps.h"

#include <gtest/gtest.h>

#include <string>

#include "viewer_fixture.h"

namespace {

using namespace viewer_test;

class Jumps : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    dir.Write("DOC.TXT", Numbered(499));  // 500 display lines, the last one empty
  }
  // The line-input dialog with typed keys, then Enter twice (to the button,
  // then accept).
  Jumps& Jump(const std::string& typed) {
    Menu('Y', 'd');
    hl.Type(typed);
    Keys({kEnter, kEnter});
    return *this;
  }
  std::string Page() const {
    std::string s;
    for (int k = 1; k <= 21; ++k) s += std::to_string(RowLine(k)) + " ";
    return s;
  }
  static std::string Lines(int first, int last, int rows = 21) {
    std::string s;
    for (int n = first; n <= last; ++n) s += std::to_string(n) + " ";
    for (int k = last - first + 1; k < rows; ++k) s += "0 ";
    return s;
  }
};

TEST_F(Jumps, TypedLineGoesToTheTopAndBackReturnsTwice) {
  hl.Key(kPageDown);  // lines 21-41
  Jump("\b\b480");
  Run();
  EXPECT_EQ(Page(), Lines(480, 500));
  EXPECT_EQ(Row(4), "line 480");
  EXPECT_EQ(Row(23), "line 499");
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(v->LastJumpLine, 480);
  EXPECT_EQ(v->SavedTopLine, 21);
  EXPECT_EQ(Row(9), "line 485");  // the dialog's window is gone

  hl.Key(kPageDown);
  Jump("\b\b480");
  Menu('Y', 'f');
  Run();
  EXPECT_EQ(Page(), Lines(21, 41));
  Menu('Y', 'f').Menu('Y', 'f');
  hl.Key(kPageDown);
  Jump("\b\b480");
  Run();
  EXPECT_EQ(Page(), Lines(480, 500));
}

TEST_F(Jumps, FirstLastAndBackBeforeAnyJump) {
  Menu('Y', 'f');  // SavedTopLine 0: row 1 empty, then lines 1-20
  Run();
  EXPECT_EQ(Page(), "0 " + Lines(1, 20, 20));
  EXPECT_EQ(Row(4), "");
  EXPECT_EQ(Row(5), "line 1");

  Menu('Y', 's');
  Run();
  EXPECT_EQ(Page(), Lines(480, 500));
  EXPECT_EQ(v->SavedTopLine, 1);
  Menu('Y', 's').Menu('Y', 'a');
  Run();
  EXPECT_EQ(Page(), Lines(1, 21));
  EXPECT_EQ(v->SavedTopLine, 480);
  EXPECT_EQ(Row(24), "line 21");
}

TEST_F(Jumps, LastLineInAShortFileLeavesTheRestEmpty) {
  dir.Write("DOC.TXT", Numbered(14));  // 15 display lines
  hl.Key(kDown);
  Menu('Y', 's');
  Run();
  EXPECT_EQ(Page(), Lines(1, 15));
  Jump("\b\b9");
  Run();
  EXPECT_EQ(Page(), Lines(9, 15));
  EXPECT_EQ(Row(4), "line 9");
  EXPECT_EQ(Row(11), "");
}

TEST_F(Jumps, BackInAShortFileKeepsTheCursorOnALine) {
  // "F: ジャンプ前" fills the page bottom-aligned: rows 1-6 hold no line.
  // The cursor goes to the first row with one and moves on from there.
  dir.Write("DOC.TXT", Numbered(14));  // 15 display lines
  Menu('Y', 's').Menu('Y', 'f');
  Run();
  EXPECT_EQ(Page(), "0 0 0 0 0 0 " + Lines(1, 15, 15));
  EXPECT_EQ(v->CursorRow, 10);
  EXPECT_EQ(Row(2).substr(54), "   1");
  Menu('Y', 's').Menu('Y', 'f');
  Keys({kDown, kDown});
  Run();
  EXPECT_EQ(v->CursorRow, 12);
  EXPECT_EQ(Row(2).substr(54), "   3");
  // A typed line near the end leaves the rows below it empty: the cursor on
  // row 14 goes up to the line jumped to.
  Times(10, kDown);
  Jump("\b\b9");
  Run();
  EXPECT_EQ(Page(), Lines(9, 15));
  EXPECT_EQ(v->CursorRow, 4);
  EXPECT_EQ(Row(2).substr(54), "   9");
}

TEST_F(Jumps, DialogOffersTheLastAcceptedNumber) {
  Menu('Y', 'd');
  Run();  // the script ends with the dialog open
  // Over the old page, which the cleared page rows no longer hold.
  EXPECT_EQ(Row(9), "line 6  ┌───────── 行入力 ─────────┐");
  EXPECT_EQ(Row(11), "line 8  │ 呼び出し行    0          │");
  EXPECT_EQ(Row(13), "line 10 │         < 確認 >         │");
  for (int k = 1; k <= 21; ++k) EXPECT_EQ(RowLine(k), 0);
  Jump("\b\b480");
  Menu('Y', 'd');
  Run();
  EXPECT_EQ(Row(11), "line 487│ 呼び出し行    480        │");
}

TEST_F(Jumps, FocusMovesBetweenFieldAndButton) {
  // Tab to the button and Enter; Down then Enter; Up back into the field,
  // type, Enter twice.
  Menu('Y', 'd');
  hl.Type("\b\b7");
  Keys({kTab, kEnter});
  Run();
  EXPECT_EQ(RowLine(1), 7);
  Menu('Y', 'd');
  hl.Type("\b\b8");
  Keys({kDown, kEnter});
  Run();
  EXPECT_EQ(RowLine(1), 8);
  Menu('Y', 'd');
  Keys({kDown, kUp});
  hl.Type("\b\b9");
  Keys({kEnter, kEnter});
  Run();
  EXPECT_EQ(RowLine(1), 9);
}

TEST_F(Jumps, EscapeShowsThePageAsItWas) {
  hl.Key(kPageDown);
  Keys({kDown, kRight});
  Menu('S', 's');  // range mode on: the page shows reverse colours
  Keys({kDown, kRight});
  Run();
  const std::string screen = hl.ScreenText();
  const velkv::RangeState range = v->Range;
  const int row = v->CursorRow, col = v->CursorCol;
  hl.Key(kPageDown);
  Keys({kDown, kRight});
  Menu('S', 's');
  Keys({kDown, kRight});
  Menu('Y', 'd');
  hl.Type("123");
  hl.Key(kEsc);
  Run();
  EXPECT_EQ(hl.ScreenText(), screen);
  EXPECT_EQ(hl.ColourAt(6, 2), (platform::Headless::Colour{7, true, 3}));
  EXPECT_EQ(Page(), Lines(21, 41));
  EXPECT_EQ(v->Range.RangeEndLine, range.RangeEndLine);
  EXPECT_EQ(v->Range.RangeEndCol, range.RangeEndCol);
  EXPECT_EQ(v->CursorRow, row);
  EXPECT_EQ(v->CursorCol, col);
  EXPECT_EQ(v->LastJumpLine, 0);
}

TEST_F(Jumps, BadNumbersNeverEndTheViewer) {
  struct Case {
    const char* typed;
    int top;
  } cases[] = {{"\b\babc", 1}, {"\b\b-7", 1}, {"\b\b", 1}, {"\b\b999999", 500}, {"\b\b-", 1}};
  for (const Case& c : cases) {
    hl.Key(kPageDown);
    Jump(c.typed);
    platform::Outcome o = Run();
    EXPECT_EQ(o.kind, platform::Outcome::Kind::kScriptEnded) << c.typed;
    EXPECT_EQ(RowLine(1), c.top) << c.typed;
  }
}

TEST(RequestedLine, ReadsAnyTextAsALineOfTheFile) {
  struct Case {
    const char* typed;
    int line;
  } cases[] = {
      {" 480", 480},
      {"480", 480},
      {" 0", 1},
      {"", 1},
      {"abc", 1},
      {"-5", 1},
      {"- 5", 1},
      {"+7", 7},
      {"1 2", 12},
      {"12ab", 12},
      {"2.5", 2},
      {"3.5", 4},
      {"499.6", 500},
      {"500", 500},
      {"501", 500},
      {"99999", 500},
      {"99999999999", 500},
      {"123456789012345678901234567890", 500},
      {"1e3", 1},
      {"0x10", 1},
      {".", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(velkv::RequestedLine(c.typed, 500), c.line) << c.typed;
}

}  // namespace
