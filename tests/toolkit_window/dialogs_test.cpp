// The alert box and the list box: their looks, answers and focus moves.
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "tests/support/case_name.h"
#include "toolkit/window/window.h"

namespace {

using namespace toolkit;
using namespace controls_test;

// A script step: a key string, "@row,col" for a click there, or
// "@row,col/ms" for a press held there for ms milliseconds.
void Script(platform::Headless& hl, const std::vector<std::string>& steps) {
  // Steps are queued here in order and consumed later, once a Run starts, so a script has to be
  // complete before the dialog is called.
  for (const std::string& s : steps) {
    if (!s.empty() && s[0] == '@') {
      int row = 0, col = 0, ms = 0;
      // Without a "/ms" part sscanf stops after two numbers and ms keeps its 0: "@14,23" gives row
      // 14, column 23, no hold, while "@7,36/600" adds a hold of 600 ms.
      std::sscanf(s.c_str() + 1, "%d,%d/%d", &row, &col, &ms);
      // Idle(20) keeps even a plain click's press and release apart, and a hold comes on top of
      // it.
      hl.MouseTo(row, col).MouseDown().Idle(20).Wait(ms).MouseUp();
    } else {
      hl.Key(s);
    }
  }
}

// Base of the alert and list box tests. Each helper queues its script first and then runs one
// dialog, leaving the answer in result.
class DialogTest : public ControlsTest {
 protected:
  // Stays -1 if the script runs out before the dialog returns, which tells "not answered" apart
  // from the answer 0.
  int result = -1;
  platform::Outcome Alert3(const std::string& b1, const std::string& b2, const std::string& b3,
                           const std::vector<std::string>& steps) {
    Script(hl, steps);
    // The rectangle is the inside of the box, rows 10-14 and columns 10-40. The frame lies one
    // cell outside it, and "|" in the text starts a new line.
    return Run([&] { result = Alert(1, "A|B", 10, 10, 14, 40, b1, b2, b3); });
  }
};

TEST_F(DialogTest, AlertShowsLinesSeparatorAndTheDefaultButton) {
  // With an empty script the run ends while the alert is still waiting, so its box is left on the
  // screen to be compared. Three empty labels give the single default button.
  Alert3("", "", "", {});
  EXPECT_EQ(Text(9, 15),
            "        ┌───────────────────────────────┐\n"
            "        │A                              │\n"
            "        │B                              │\n"
            "        │                               │\n"
            "        ├───────────────────────────────┤\n"
            "        │           < 確認 >            │\n"
            "        └───────────────────────────────┘\n");
  EXPECT_EQ(hl.ColourAt(14, 21), (platform::Headless::Colour{6, true, 0}));  // "<" in yellow
}

// A message longer than the box (a long file name) is broken at the box's
// width, or cut; what does not fit above the separator is left out, so the
// heading, the separator and the buttons stay where they are.
TEST_F(DialogTest, LongMessagesStayInsideTheBox) {
  const std::string name = "/tmp/" + std::string(50, 'n') + platform::Sjis("漢字") + "x.prn";
  Run([&] { Alert(kPrintWrap, "Heading|" + name, 10, 10, 14, 40, "", "", ""); });
  EXPECT_EQ(Text(9, 15),
            "        ┌───────────────────────────────┐\n"
            "        │Heading                        │\n"
            "        │/tmp/nnnnnnnnnnnnnnnnnnnnnnnnnn│\n"
            "        │nnnnnnnnnnnnnnnnnnnnnnnn漢字x.p│\n"
            "        ├───────────────────────────────┤\n"
            "        │           < 確認 >            │\n"
            "        └───────────────────────────────┘\n");
  // A two-byte character the width would split goes whole to the next line.
  Run([&] {
    Alert(kPrintWrap, std::string(30, 'a') + platform::Sjis("漢字"), 10, 10, 14, 40, "", "", "");
  });
  EXPECT_EQ(Text(10, 11),
            "        │aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa │\n"
            "        │漢字                           │\n");
  Run([&] { Alert(kPrintCut, "1|2|3|4|5", 10, 10, 14, 40, "", "", ""); });
  EXPECT_EQ(Text(10, 13),
            "        │1                              │\n"
            "        │2                              │\n"
            "        │3                              │\n"
            "        ├───────────────────────────────┤\n");
}

// One alert run: up to three labels, the steps, and the expected return value, which is the
// button's number from 1, or 0 when Escape finds no cancel label.
struct AlertCase {
  const char* name;
  const char *b1, *b2, *b3;
  std::vector<std::string> steps;
  int result;
};
class AlertAnswers : public DialogTest, public ::testing::WithParamInterface<AlertCase> {};

// The screen is compared as a whole before and after, so an alert that restores too little behind
// its frame fails here whatever the answer was.
TEST_P(AlertAnswers, ReturnTheChosenButton) {
  const AlertCase& c = GetParam();
  const std::string before = hl.ScreenText();
  platform::Outcome o = Alert3(c.b1, c.b2, c.b3, c.steps);
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kEnded);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(hl.ScreenText(), before);  // the box is gone again
  EXPECT_EQ(WindowCurrent(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlertAnswers,
    ::testing::Values(AlertCase{"Enter", "", "", "", {kEnter}, 1},
                      AlertCase{"Space", "", "", "", {kSpace}, 1},
                      AlertCase{"Click", "", "", "", {"@14,23"}, 1},
                      AlertCase{"EscapeWithoutCancel", "", "", "", {kEsc}, 0},
                      AlertCase{"EscapeFindsCancelInAnyCase", "Go", "cAnCeL", "", {kEsc}, 2},
                      AlertCase{"EscapeLastCancelWins", "CANCEL", "Cancel", "", {kEsc}, 2},
                      AlertCase{"TabMovesToTheNext", "Go", "Cancel", "", {kTab, kEnter}, 2},
                      AlertCase{"TabWrapsToTheFirst", "Go", "Cancel", "", {kTab, kTab, kEnter}, 1},
                      AlertCase{"ShiftTabKeyMovesBack", "Go", "Cancel", "", {kShiftTab, kEnter}, 2},
                      AlertCase{"LeftFromTheFirstGoesToTheLast", "A", "B", "C", {kLeft, kEnter}, 3},
                      AlertCase{"RightGoesToTheNext", "A", "B", "C", {kRight, kEnter}, 2},
                      AlertCase{"ClickOnTheThird", "A", "B", "C", {"@14,35"}, 3},
                      AlertCase{
                          "OtherKeysAreIgnored", "A", "B", "", {"x", kUp, kRight, kSpace}, 2}),
    testsupport::CaseName);

TEST_F(DialogTest, TabMovesTheDefaultLookAndShiftHeldReversesIt) {
  // State 2 is the default button and state 1 an ordinary one. The script ends with the alert
  // still open, so its buttons can be inspected.
  EXPECT_TRUE(ScriptEnded(Alert3("Go", "Cancel", "", {kTab})));
  EXPECT_EQ(ButtonState(1), 1);
  EXPECT_EQ(ButtonState(2), 2);
  // The brackets: "Go" from column 15 no longer yellow, "Cancel" from 26 now.
  EXPECT_EQ(hl.ColourAt(14, 15), (platform::Headless::Colour{7, true, 0}));
  EXPECT_EQ(hl.ColourAt(14, 26), (platform::Headless::Colour{6, true, 0}));
  // The first alert never returned and its window is still in the tables; they are reset before
  // the second alert opens.
  WindowInit();
  // The key sent is the plain Tab. The Shift state held around it is what turns the move
  // backwards, from A round to C.
  hl.Shift(platform::KeyboardBios::kShift, true).Key(kTab);
  hl.Shift(platform::KeyboardBios::kShift, false).Key(kEnter);
  Run([&] { result = Alert(1, "x", 10, 10, 14, 40, "A", "B", "C"); });
  EXPECT_EQ(result, 3);
}

TEST_F(DialogTest, AlertThatCannotBeShownReturnsZeroAndDrawsNothing) {
  const std::string before = hl.ScreenText();
  // Labels need 3 + 7 + 6 + 7 + 6 = 29 columns; the window has 11.
  EXPECT_EQ(Alert(1, "x", 10, 10, 12, 20, "LongOne", "Second", ""), 0);
  EXPECT_EQ(Alert(1, "x", 10, 10, 11, 40, "", "", ""), 0);  // two rows
  EXPECT_EQ(Alert(1, "x", 1, 10, 5, 40, "", "", ""), 0);    // off the screen
  EXPECT_EQ(Alert(1, "x", 2, 10, 5, 40, "", "", ""), 0);    // row 2: no frame row
  EXPECT_EQ(hl.ScreenText(), before);
  // A refused alert must not leave behind buttons it had already registered.
  EXPECT_EQ(Windows().WindowStatus.buttons, 0);
  // Handles 1 to 10 are taken here, after which a rectangle that works in the other tests is
  // refused as well.
  for (int h = 1; h <= 10; ++h) WindowOpen(h, 3, 2, 4, 10, 0, 7, 0, 7, 14, 0, 0, 0, 0, 1, "");
  EXPECT_EQ(Alert(1, "x", 10, 10, 14, 40, "", "", ""), 0);
}

// 30 items "Item 01".."Item 30": the window's inside is (4, 26)-(20, 54), the
// list rows are screen rows 5-16 from column 33, the scroll bar is column 49.
class ListBoxTest : public DialogTest {
 protected:
  std::vector<std::string> items;
  void SetUp() override {
    DialogTest::SetUp();
    for (int i = 1; i <= 30; ++i)
      items.push_back("Item " + std::string(i < 10 ? "0" : "") + std::to_string(i));
  }
  platform::Outcome List(const std::vector<std::string>& steps, int count = 30) {
    Script(hl, steps);
    return Run([&] { result = ListBox(items, count, "List"); });
  }
  // The item shown on a list row and whether it is drawn selected.
  std::string Shown(int listRow) const {
    std::string row = hl.Row(4 + listRow);
    size_t at = row.find("Item ");
    return at == std::string::npos ? "" : row.substr(at, 7);
  }
  bool Selected(int listRow) const { return !hl.ColourAt(4 + listRow, 33).reverse; }
};

// With 30 items and 12 rows the last possible top item is 30 - 12 + 1 = 19. The first Page Down
// moves the top from 1 to 13 and selects row 1; the second would pass 19, so it stops there and
// selects the last item on row 12.
TEST_F(ListBoxTest, PageDownShowsTheNextTwelveThenTheLastTwelve) {
  EXPECT_TRUE(ScriptEnded(List({kPageDown})));
  EXPECT_EQ(Shown(1), "Item 13");
  EXPECT_EQ(Shown(12), "Item 24");
  EXPECT_TRUE(Selected(1));
  EXPECT_FALSE(Selected(2));
  WindowInit();
  EXPECT_TRUE(ScriptEnded(List({kPageDown, kPageDown})));
  EXPECT_EQ(Shown(1), "Item 19");
  EXPECT_EQ(Shown(12), "Item 30");
  EXPECT_TRUE(Selected(12));
  // The thumb stands at position 10, on the bar's last track cell.
  EXPECT_EQ(m.vram.Word(15, 49) & 0xFF, 0xDB);
}

// The steps for one list box and the expected answer: the item's number from 1, or 0 for Cancel
// and Escape.
struct ListCase {
  const char* name;
  std::vector<std::string> steps;
  int result;
};
class ListBoxAnswers : public ListBoxTest, public ::testing::WithParamInterface<ListCase> {};

// Cancelled and confirmed runs alike must end by themselves and put the screen back.
TEST_P(ListBoxAnswers, ReturnTheItemChosen) {
  const std::string before = hl.ScreenText();
  EXPECT_EQ(List(GetParam().steps).kind, platform::Outcome::Kind::kEnded);
  EXPECT_EQ(result, GetParam().result);
  EXPECT_EQ(hl.ScreenText(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListBoxAnswers,
    ::testing::Values(
        ListCase{"Enter", {kEnter}, 1}, ListCase{"PageDown", {kPageDown, kEnter}, 13},
        ListCase{"PageDownTwice", {kPageDown, kPageDown, kSpace}, 30},
        ListCase{"PageUpKeepsTheCursorRow", {kPageDown, kPageDown, kPageUp, kEnter}, 18},
        ListCase{"PageUpAtTheTop", {kDown, kDown, kPageUp, kEnter}, 1},
        ListCase{"DownScrollsPastTheTwelfth",
                 {kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown,
                  kDown, kDown, kEnter},
                 14},
        ListCase{"UpAtTheTop", {kUp, kEnter}, 1}, ListCase{"EndAndHome", {kEnd, kEnter}, 30},
        ListCase{"Home", {kEnd, kHome, kEnter}, 1},
        ListCase{"ScrollBarPositionFive", {"@10,49", kEnter}, 15},
        ListCase{"ClickOnARowThenEnter", {"@7,36", kEnter}, 3},
        ListCase{"ThreeClicksOnTheSelectedRowChooseIt", {"@5,36", "@5,36", "@5,36"}, 1},
        ListCase{"APressHeldOnARowChoosesIt", {"@7,36/600"}, 3},
        ListCase{"OkButton", {kDown, "@19,32"}, 2}, ListCase{"CancelButton", {kDown, "@19,41"}, 0},
        ListCase{"Escape", {kDown, kEsc}, 0}, ListCase{"TabToOk", {kDown, kTab, kEnter}, 2},
        ListCase{"TabToCancel", {kDown, kTab, kTab, kEnter}, 0},
        ListCase{"TabBackToTheList", {kTab, kTab, kTab, kDown, kEnter}, 2},
        ListCase{"ShiftTabToCancel", {kShiftTab, kEnter}, 0},
        ListCase{"RightAndLeftBetweenTheButtons", {kTab, kRight, kLeft, kEnter}, 1},
        ListCase{"CursorKeysOnlyMoveInTheList", {kTab, kDown, kEnter}, 1},
        ListCase{"TheWheelMovesARowANotch",
                 {platform::keys::kWheelDown, platform::keys::kWheelDown, kEnter},
                 3},
        ListCase{"TheWheelMovesTheListFromAButton",
                 {kTab, platform::keys::kWheelDown, platform::keys::kWheelUp,
                  platform::keys::kWheelDown, kEnter},
                 2}),
    testsupport::CaseName);

TEST_F(ListBoxTest, OneClickOnARowSelectsItWithoutChoosingIt) {
  EXPECT_TRUE(ScriptEnded(List({"@7,36"})));
  // Still -1: the click moved the selection, but ListBox had not returned when the script ended.
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(Selected(3));
  EXPECT_FALSE(Selected(1));
}

// Arrows and the frame lines act once at the press; a held press repeats as
// a held key does: after 0.4 s, then about 15 times a second (9 more in 1 s).
TEST_F(ListBoxTest, ArrowsAndFrameLinesMoveByOneAClickAndRepeatWhileHeld) {
  struct {
    std::vector<std::string> steps;
    int result;
  } cases[] = {{{"@16,49", kEnter}, 2},        // bar's down arrow
               {{"@17,40", kEnter}, 2},        // frame's bottom line
               {{kEnd, "@5,49", kEnter}, 29},  // bar's up arrow
               {{kEnd, "@4,40", kEnter}, 29},  // frame's top line
               {{"@16,49/1000", kEnter}, 11},
               {{"@17,40/1000", kEnter}, 11},
               {{kEnd, "@5,49/1000", kEnter}, 20},
               {{kEnd, "@4,40/1000", kEnter}, 20}};
  for (const auto& c : cases) {
    WindowInit();
    List(c.steps);
    EXPECT_EQ(result, c.result) << c.steps[c.steps.size() - 2];
  }
}

// The press that chose in one list box is still held when the next opens:
// it is no press there.
TEST_F(ListBoxTest, AHeldPressCarriesOverIntoNoDialogOpenedAfterIt) {
  int first = -1, second = -1;
  // The hold outlasts the first list, which chooses item 3 while the button is still down. The
  // rest of the hold falls into the second list, where Enter must still find item 1 selected.
  hl.MouseTo(7, 36).MouseDown().Wait(1600).MouseUp().Key(kEnter);
  Run([&] {
    first = ListBox(items, 30, "List");
    second = ListBox(items, 30, "List");
  });
  EXPECT_EQ(first, 3);
  EXPECT_EQ(second, 1);
}

// Moves past the end stop at the last item even when the list does not fill its 12 rows: both Page
// Down and six Downs end on item 5.
TEST_F(ListBoxTest, ShortAndEmptyLists) {
  List({kPageDown, kEnter}, 5);
  EXPECT_EQ(result, 5);
  WindowInit();
  List({kDown, kDown, kDown, kDown, kDown, kDown, kEnter}, 5);
  EXPECT_EQ(result, 5);
  WindowInit();
  List({kEnter}, 0);  // nothing to choose
  EXPECT_EQ(result, 0);
}

}  // namespace
