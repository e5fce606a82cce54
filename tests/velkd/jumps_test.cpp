// Jumps: contents lines in line and page mode, first and last line, the
// line-number dialog, jump back and the start position's ShowFrom, each with
// its own stop near the end of the document.
#include "VELKD/jumps.h"

#include "VELKD/display.h"
#include "tests/velkd/velkd_fixture.h"

namespace {

using velkd_test::DocTest;
using velkd_test::Lines;

// Puts a document of numbered lines on the headless screen, makes a jump and compares the top
// line, cursor row and remembered view. The contents tests plant a number in a screen row for
// ContentsJump to read; the dialog tests queue their keys before LineNumberJump runs, since it
// takes them from that script. The stops differ by one: contents jumps and LastLine end at
// LineCount - 20, ShowFrom and the dialog at LineCount - 21.
class Jumps : public DocTest {
 protected:
  // A long document whose text row 3 holds text from column 74.
  void ContentsLine(const std::string& at74) {
    Reopen(Lines(200));
    velkd::IndexRest(d);
    ShowAt(5, 3);
    // 73 blanks put the first character of the text in column 74; row 3 is also the cursor row
    // that ShowAt has just set.
    velkd::StoreRow(d, 3, std::string(73, ' ') + at74);
  }
};

TEST_F(Jumps, ContentsLineNumbers) {
  struct Case {
    const char* what;
    std::string at74;
    int16_t mode;
    int want_top;
  } cases[] = {
      {"a line number", "12", 0, 12},
      {"after @", "@12", 0, 12},
      {"after blanks", "  12 ", 0, 12},
      {"rounded", "12.5", 0, 12},
      {"a page number", "3", -1, 111},
      {"near the end", "190", 0, 180},
      {"beyond the end", "4000", 0, 180},
      {"beyond 16 bits", "99999", 0, 180},
      {"beyond 16 bits, negative", "-99999", 0, 180},
      {"a page beyond 16 bits", "40000", -1, 180},
      {"no number", "abc", 0, 5},
      {"a blank row", "", 0, 5},
  };
  for (const Case& c : cases) {
    ContentsLine(c.at74);
    d.ContentsMode = c.mode;
    velkd::ContentsJump(d);
    EXPECT_EQ(d.TopLine, c.want_top) << c.what;
    EXPECT_EQ(d.CursorTextRow, 3) << c.what;
    EXPECT_EQ(d.JumpBack.TopLine, 5) << c.what;
    EXPECT_EQ(TextRow(1), "line " + std::to_string(c.want_top)) << c.what;
  }
}

TEST_F(Jumps, ContentsNumberBeyondTheFirstPassIndexesTheRest) {
  Open(Lines(600));
  ShowAt(1, 2);
  velkd::StoreRow(d, 2, std::string(73, ' ') + "570");
  // 570 lies past the 550 lines indexed at first but before the stop at 600 - 20 = 580, so the
  // view starts exactly there.
  velkd::ContentsJump(d);
  EXPECT_EQ(d.LineCount, 600);
  EXPECT_EQ(d.TopLine, 570);
  EXPECT_EQ(Row(3), "line 570");
}

TEST_F(Jumps, JumpBackReturnsToTheViewAndCursorRow) {
  Open(Lines(200));
  velkd::JumpBack(d);  // before any jump: nothing
  EXPECT_EQ(d.TopLine, 1);
  ShowAt(40, 9);
  velkd::LastLine(d);
  EXPECT_EQ(d.TopLine, 180);
  // Moved off row 9 so that the return has to restore it.
  d.CursorTextRow = 2;
  velkd::JumpBack(d);
  EXPECT_EQ(d.TopLine, 40);
  EXPECT_EQ(d.CursorTextRow, 9);
  EXPECT_EQ(Row(3), "line 40");
  velkd::FirstLine(d);
  EXPECT_EQ(d.TopLine, 1);
  EXPECT_EQ(d.JumpBack.TopLine, 40);
}

TEST_F(Jumps, LastLineOfAShortDocumentIsTheFirstPage) {
  Open(Lines(15));
  velkd::LastLine(d);
  // 15 - 20 would be -5; the top line is held at 1.
  EXPECT_EQ(d.TopLine, 1);
}

TEST_F(Jumps, ShowFromStopsAtLineCountMinus21) {
  Open(Lines(100));
  struct {
    int n, want_top;
  } cases[] = {{30, 30}, {79, 79}, {80, 79}, {100, 79}, {0, 79}, {-5, 79}};
  for (auto c : cases) {
    ShowAt(1);
    velkd::ShowFrom(d, c.n);
    EXPECT_EQ(d.TopLine, c.want_top) << c.n;
  }
  ShowAt(7);
  velkd::ShowFrom(d, 101);  // beyond the document: nothing moves
  EXPECT_EQ(d.TopLine, 7);
}

// The dialog runs on the script: the field's old text is removed first.
class LineNumberDialog : public DocTest {
 protected:
  void Jump(const std::string& typed, bool confirm = true) {
    // Eight backspaces outnumber the longest text typed here, seven characters, which a confirmed
    // jump leaves in the field.
    for (size_t i = 0; i < 8; ++i) hl.Key("\b");
    hl.Type(typed).Key(confirm ? "\r" : "\x1b");
    velkd::LineNumberJump(d);
  }
};

TEST_F(LineNumberDialog, TypedNumbers) {
  struct Case {
    const char* what;
    std::string typed;
    int want_top;
  } cases[] = {
      {"a line", "30", 30},
      {"the last place it goes", "179", 179},
      {"near the end", "180", 179},
      {"zero", "0", 179},
      {"not a number", "ab", 179},
      {"empty", "", 179},
      {"at the line count", "200", 7},
      {"beyond the document", "5000", 7},
      {"beyond 16 bits", "9999999", 7},
  };
  Open(Lines(200));
  velkd::IndexRest(d);
  for (const Case& c : cases) {
    ShowAt(7, 4);
    Jump(c.typed);
    EXPECT_EQ(d.TopLine, c.want_top) << c.what;
    // The view is remembered even where the number, 200 or more, moves nothing.
    EXPECT_EQ(d.JumpBack.TopLine, 7) << c.what;
    EXPECT_EQ(d.CursorTextRow, 4) << c.what;
    EXPECT_EQ(toolkit::WindowCurrent(), 0) << c.what;
  }
}

TEST_F(LineNumberDialog, EscapeMovesNothingButRemembersTheView) {
  Open(Lines(600));
  ShowAt(12, 5);
  Jump("300", false);
  EXPECT_EQ(d.TopLine, 12);
  EXPECT_EQ(d.JumpBack.TopLine, 12);
  EXPECT_EQ(d.LineCount, 550);
  // The next dialog offers the text of the last confirmed one.
  hl.Type("42").Key("\r");
  // 42 was typed without backspaces: an escaped 300 left in the field would change the number.
  velkd::LineNumberJump(d);
  EXPECT_EQ(d.TopLine, 42);
  hl.Key("\r");
  ShowAt(1);
  velkd::LineNumberJump(d);
  EXPECT_EQ(d.TopLine, 42);
}

TEST_F(LineNumberDialog, ANumberBeyondTheFirstPassIndexesTheRest) {
  Open(Lines(600));
  // Against the first 550 lines, 570 would count as beyond the document and move nothing.
  Jump("570");
  EXPECT_EQ(d.LineCount, 600);
  EXPECT_EQ(d.TopLine, 570);
  EXPECT_EQ(Row(3), "line 570");
}

}  // namespace
