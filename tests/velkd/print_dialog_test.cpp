// The print dialog: what it shows for each layout, page length and printer,
// and where each event moves the focus, as a table.
#include "VELKD/print_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/screen_fixture.h"
#include "tests/velkd/velkd_fixture.h"

namespace {

using velkd::PrintDialogEnd;
using velkd::PrintFocus;
namespace tk = toolkit;

// Opens the print dialog on the headless screen, compares its characters, colours and condition
// lines, then sends it single events. The focus is a pair: button 1 to 4 for the check boxes, 5
// and 6 for confirm and cancel, and field 1 or 2 for the start and end page. PrintDialogEvent
// changes the focus it is given and returns whether the dialog ends. The check marks are kept in
// the toolkit's buttons instead, so the tests set them with ButtonToggle and read them back
// through CheckedBoxes, after the dialog has been opened.
class PrintDialog : public velkd_test::DocTest {
 protected:
  std::string Text(int first, int last) const { return screen_test::TextOf(hl, first, last); }
  // Gives the box numbers in rising order, so the expected lists in the table must be written that
  // way too. Button state 2 counts as checked; 5 and 6 are push buttons and are not looked at.
  std::vector<int> CheckedBoxes() const {
    std::vector<int> on;
    for (int box = 1; box <= 4; ++box)
      if (tk::ButtonState(box) == 2) on.push_back(box);
    return on;
  }
};

TEST_F(PrintDialog, ShowsItsControlsAndTheJobsConditions) {
  // The 2 and 30 appear in the start and end fields, while the boxes open unchecked: stored
  // choices are not shown as check marks.
  d.Print = {-1, -1, 2, 30, 0, 0, 0};
  velkd::OpenPrintDialog(d);
  // (× takes two cells; the screen text shows it with a blank after it.)
  EXPECT_EQ(Text(3, 23),
            "        ┌──────────────────── プリント ─────────────────────┐\n"
            "        │ ┌───────────────────────────────────────────────┐ │\n"
            "        │ │  [ ] 全部の印刷                               │ │\n"
            "        │ │  [ ] ページ指定     開始  2        終了  30   │ │\n"
            "        │ └───────────────────────────────────────────────┘ │\n"
            "        │ ┌───────────────────────────────────────────────┐ │\n"
            "        │ │  [ ] 最下段にページを入れる                   │ │\n"
            "        │ │  [ ] 最下段にページを入れない                 │ │\n"
            "        │ └───────────────────────────────────────────────┘ │\n"
            "        │                                                   │\n"
            "        │              < 確認 >         < 中止 >            │\n"
            "        │                                                   │\n"
            "        │  プリント条件                                     │\n"
            "        │                                                   │\n"
            "        │    Ｂ４、Y15× T11連続用紙　袋とじ印刷  左端セット │\n"
            "        │    １ページ行数 ５５    上下の余白は必要なし      │\n"
            "        │                                                   │\n"
            "        │    機種モード  ＰＣ－ＰＲモード                   │\n"
            "        │                                                   │\n"
            "        │                                                   │\n"
            "        └───────────────────────────────────────────────────┘\n");
  // The page fields, 6 cells each, black on cyan (shown reversed).
  for (int col : {38, 43, 53, 58})
    EXPECT_EQ(hl.ColourAt(6, col), (platform::Headless::Colour{5, true, 0})) << col;
  // Column 44 is the first cell after the start field, which covers 38 to 43, so its colour shows
  // that the field does not run on.
  EXPECT_EQ(hl.ColourAt(6, 44), (platform::Headless::Colour{7, true, 0}));  // the window's 0 on 7
}

TEST_F(PrintDialog, PaperAndPageLengthLines) {
  struct Case {
    // Layout -1 is the booklet on Y15 paper, 0 single pages on Y10; model -1 is ESC/P, 0 is PC-PR.
    // With 55 lines a page the paper line begins with the sheet size and no margins are needed;
    // with 66 the size is left out and margins are needed.
    int16_t layout, lines, model;
    const char* paper;
    const char* length;
    const char* printer;
  };
  const Case cases[] = {
      {-1, 66, -1, "Y15× T11連続用紙　袋とじ印刷  左端セット",
       "１ページ行数 ６６    上下の余白は必要", "機種モード  ＥＳＣ／Ｐモード"},
      {0, 55, 0, "Ｂ５、Y10× T11連続用紙　  左端セット",
       "１ページ行数 ５５    上下の余白は必要なし", "機種モード  ＰＣ－ＰＲモード"},
      {0, 66, -1, "Y10× T11連続用紙　  左端セット", "１ページ行数 ６６    上下の余白は必要",
       "機種モード  ＥＳＣ／Ｐモード"},
  };
  for (const Case& c : cases) {
    d.Print.Layout = c.layout;
    d.LinesPerPage = c.lines;
    d.PrinterModel = c.model;
    velkd::OpenPrintDialog(d);
    const std::string inside = "        │    ";
    EXPECT_TRUE(Row(17).starts_with(inside + c.paper)) << Row(17);
    // The added blank matters: without it the expected 必要 would also match a line that reads 必要なし.
    EXPECT_TRUE(Row(18).starts_with(inside + c.length + " ")) << Row(18);
    EXPECT_TRUE(Row(20).starts_with(inside + c.printer + " ")) << Row(20);
    // The next case opens the dialog again, so this one is closed first.
    tk::WindowClose(0);
  }
}

// One event from a focus, with some boxes checked before: the focus after
// it, the boxes checked after it and whether the dialog ends.
struct FocusCase {
  const char* name;
  PrintFocus from;
  std::vector<int> checked_before;
  // detail is the number of the control for button and edit field events; the other events in the
  // table pass 0.
  int event, detail;
  // Usually one half is 0, but Tab from the start field gives {1, 1}, with both set.
  PrintFocus to;
  std::vector<int> checked_after;
  // Cases that leave the dialog open omit this.
  PrintDialogEnd end = PrintDialogEnd::kOpen;
};

class Focus : public PrintDialog, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(Focus, MovesAsTheTableSays) {
  const FocusCase& c = GetParam();
  velkd::OpenPrintDialog(d);
  // Toggling checks these boxes because the dialog has just opened with them unchecked; on a
  // checked box it would clear the mark.
  for (int box : c.checked_before) tk::ButtonToggle(box);
  // The event writes the new focus into its argument, so it gets a copy and the const table entry
  // stays as it is.
  PrintFocus f = c.from;
  EXPECT_EQ(velkd::PrintDialogEvent(f, c.event, c.detail), c.end);
  EXPECT_EQ(f.button, c.to.button);
  EXPECT_EQ(f.field, c.to.field);
  EXPECT_EQ(CheckedBoxes(), c.checked_after);
}

using E = PrintDialogEnd;
const E kConfirmed = E::kConfirmed, kCancelled = E::kCancelled;

// Boxes 1 and 2 exclude each other, and checking 4 clears 3. Enter toggles a box and moves on:
// from 1 to 3 if now checked, skipping the page range, but to 2 if now cleared; from a newly
// checked 2 to the start field; from 3 or 4 to confirm. Down runs 1, 2, start field, end field, 3,
// yet Up from 3 goes straight to 2, past both fields. Up and Down stop at box 1 and cancel, while
// Tab wraps from 6 to 1 and steps the button half alone. Escape keeps the check marks.
INSTANTIATE_TEST_SUITE_P(
    PrintDialog, Focus,
    ::testing::Values(
        // Clicks on the controls.
        FocusCase{"ClickBox3", {1, 0}, {}, tk::kEventButton, 3, {3, 0}, {3}},
        FocusCase{"ClickBox4UnchecksBox3", {1, 0}, {3}, tk::kEventButton, 4, {4, 0}, {4}},
        FocusCase{"ClickCheckedBoxUnchecksIt", {0, 2}, {2}, tk::kEventButton, 2, {2, 0}, {}},
        FocusCase{"ClickConfirm", {2, 0}, {}, tk::kEventButton, 5, {5, 0}, {}, kConfirmed},
        FocusCase{"ClickCancel", {0, 1}, {}, tk::kEventButton, 6, {6, 0}, {}, kCancelled},
        FocusCase{"ClickEndField", {4, 0}, {}, tk::kEventEditField, 2, {0, 2}, {}},
        // Enter.
        FocusCase{"EnterBox1", {1, 0}, {}, tk::kEventEnter, 0, {3, 0}, {1}},
        FocusCase{"EnterBox1UnchecksBox2", {1, 0}, {2}, tk::kEventEnter, 0, {3, 0}, {1}},
        FocusCase{"EnterBox2GoesToTheStartField", {2, 0}, {1}, tk::kEventEnter, 0, {0, 1}, {2}},
        FocusCase{"EnterBox3", {3, 0}, {}, tk::kEventEnter, 0, {5, 0}, {3}},
        FocusCase{"EnterBox4", {4, 0}, {3}, tk::kEventEnter, 0, {5, 0}, {4}},
        FocusCase{"EnterCheckedBox1UnchecksIt", {1, 0}, {1}, tk::kEventEnter, 0, {2, 0}, {}},
        FocusCase{"EnterCheckedBox4UnchecksIt", {4, 0}, {4}, tk::kEventEnter, 0, {5, 0}, {}},
        FocusCase{"EnterConfirm", {5, 0}, {}, tk::kEventEnter, 0, {5, 0}, {}, kConfirmed},
        FocusCase{"EnterCancel", {6, 0}, {}, tk::kEventEnter, 0, {6, 0}, {}, kCancelled},
        FocusCase{"EnterStartField", {0, 1}, {}, tk::kEventEnter, 0, {0, 2}, {}},
        FocusCase{"EnterEndField", {0, 2}, {}, tk::kEventEnter, 0, {3, 0}, {}},
        // Tab keeps the edit field.
        FocusCase{"TabNext", {1, 0}, {}, tk::kEventTab, 0, {2, 0}, {}},
        FocusCase{"TabFromCancel", {6, 0}, {}, tk::kEventTab, 0, {1, 0}, {}},
        FocusCase{"TabFromStartField", {0, 1}, {}, tk::kEventTab, 0, {1, 1}, {}},
        FocusCase{"Escape", {3, 0}, {1}, tk::kEventEscape, 0, {3, 0}, {1}, kCancelled},
        // Up and down.
        FocusCase{"UpFromBox3", {3, 0}, {}, tk::kEventUp, 0, {2, 0}, {}},
        FocusCase{"UpAtBox1", {1, 0}, {}, tk::kEventUp, 0, {1, 0}, {}},
        FocusCase{"UpFromEndField", {0, 2}, {}, tk::kEventUp, 0, {0, 1}, {}},
        FocusCase{"UpFromStartField", {0, 1}, {}, tk::kEventUp, 0, {2, 0}, {}},
        FocusCase{"DownFromBox1", {1, 0}, {}, tk::kEventDown, 0, {2, 0}, {}},
        FocusCase{"DownFromBox2", {2, 0}, {}, tk::kEventDown, 0, {0, 1}, {}},
        FocusCase{"DownFromStartField", {0, 1}, {}, tk::kEventDown, 0, {0, 2}, {}},
        FocusCase{"DownFromEndField", {0, 2}, {}, tk::kEventDown, 0, {3, 0}, {}},
        FocusCase{"DownFromBox4", {4, 0}, {}, tk::kEventDown, 0, {5, 0}, {}},
        FocusCase{"DownFromConfirm", {5, 0}, {}, tk::kEventDown, 0, {6, 0}, {}},
        FocusCase{"DownAtCancel", {6, 0}, {}, tk::kEventDown, 0, {6, 0}, {}},
        // Left and right between the push buttons only.
        FocusCase{"LeftFromCancel", {6, 0}, {}, tk::kEventLeft, 0, {5, 0}, {}},
        FocusCase{"LeftAtConfirm", {5, 0}, {}, tk::kEventLeft, 0, {5, 0}, {}},
        FocusCase{"RightFromConfirm", {5, 0}, {}, tk::kEventRight, 0, {6, 0}, {}},
        FocusCase{"RightAtBox2", {2, 0}, {}, tk::kEventRight, 0, {2, 0}, {}},
        FocusCase{"SpaceDoesNothing", {1, 0}, {}, tk::kEventSpace, 0, {1, 0}, {}},
        FocusCase{"MenuChoiceIsDropped", {0, 1}, {}, tk::kEventMenu, 0, {0, 1}, {}}),
    testsupport::CaseName);

}  // namespace
