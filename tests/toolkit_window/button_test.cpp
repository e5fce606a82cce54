// The button table, the drawings of the button types, states and the two
// fatal messages.
#include <string>

#include "controls_fixture.h"
#include "tests/support/case_name.h"
#include "toolkit/window/window.h"

namespace {

using namespace toolkit;
using controls_test::ControlsTest;

// Works in screen terms: a framed window to put buttons in, and readers for the text and colours
// the tests compare. Inside row r and column c of the default window are screen row 9 + r and
// column 9 + c, which is how the positions given to ButtonOpen become the cells checked.
class ButtonTest : public ControlsTest {
 protected:
  // Inside (10, 10)-(20, 60): black on white, brackets of the default in 14.
  void Open(int handle = 1, int row1 = 10, int col1 = 10, int sizable = 0) {
    WindowOpen(handle, row1, col1, row1 + 10, col1 + 50, 0, 7, 0, 7, 14, 0, 0, sizable, 0, 1, "");
  }
  // An inside row of the window at column 10 (after "        │"), without
  // the right frame line and trailing blanks.
  std::string Row(int r) const {
    // The row is UTF-8, so a frame line takes three bytes for its one column. The cut starts at
    // byte 8 + 3 = 11, the first inside column, which holds only while blanks stand left of the
    // frame. std::min keeps substr from throwing on a shorter row.
    std::string t = platform::RTrim(hl.Row(r));
    const std::string bar = "│";
    if (t.size() >= bar.size() && t.compare(t.size() - bar.size(), bar.size(), bar) == 0)
      t.resize(t.size() - bar.size());
    return platform::RTrim(t.substr(std::min(t.size(), 8 + bar.size())));
  }
  // The window's highlight 14 reads back as colour 6, and its black on white as colour 7 with
  // reverse set.
  std::pair<int, bool> Look(int r, int c) const {
    platform::Headless::Colour k = hl.ColourAt(r, c);
    return {k.colour, k.reverse};
  }
};

TEST_F(ButtonTest, DefaultPushButtonHasHighlightedBrackets) {
  Open();
  // Inside (4, 10) is screen cell (13, 19). The label's two characters take two cells each, so the
  // closing bracket stands at 19 + 7 = 26.
  ButtonOpen(1, 2, platform::Sjis("確認"), 4, 10, 0, 0, kPushButton);
  EXPECT_EQ(Row(13), "         < 確認 >");  // from column 19
  std::pair<int, bool> yellow{6, true}, white{7, true};
  EXPECT_EQ(Look(13, 19), yellow);
  EXPECT_EQ(Look(13, 20), white);
  EXPECT_EQ(Look(13, 21), white);
  EXPECT_EQ(Look(13, 25), white);
  EXPECT_EQ(Look(13, 26), yellow);
  // Pressed: the text colours swapped, brackets too.
  ButtonSetState(1, 3);
  std::pair<int, bool> pressed = Look(13, 21);
  EXPECT_NE(pressed, white);
  EXPECT_EQ(Look(13, 19), pressed);
  ButtonSetState(1, 4);  // not a push button state: kept
  EXPECT_EQ(ButtonState(1), 3);
}

TEST_F(ButtonTest, CheckBoxesAndOptionButtonsToggleBetweenTheirTwoStates) {
  Open();
  ButtonOpen(1, 2, "Wrap", 1, 1, 0, 0, kCheckBox);
  ButtonOpen(2, 1, "Fast", 2, 1, 0, 0, kOptionButton);
  EXPECT_EQ(Row(10), "[X] Wrap");
  EXPECT_EQ(Row(11), "( ) Fast");
  ButtonToggle(1);
  ButtonToggle(2);
  EXPECT_EQ(Row(10), "[ ] Wrap");
  EXPECT_EQ(Row(11), "(*) Fast");
  // An option button has no state 3, so the call changes neither its state nor its drawing.
  ButtonSetState(2, 3);
  EXPECT_EQ(ButtonState(2), 2);
  EXPECT_EQ(Row(11), "(*) Fast");
  ButtonClose(1);
  EXPECT_EQ(Row(10), "");
  EXPECT_EQ(ButtonState(1), 0);
}

TEST_F(ButtonTest, ScrollBarsClampTheirThumbAndDrawTrackAndArrows) {
  Open();
  // Inside rows 2 to 13 are 12 cells; the arrows take both ends and leave 10 thumb positions. An
  // opening state of 0 is raised to 1, and 20 is lowered to 10, where a push button's bad state
  // would end the program.
  ButtonOpen(1, 0, "", 2, 5, 13, 5, kVerticalBar);
  EXPECT_EQ(ButtonState(1), 1);
  EXPECT_EQ(MaxScrollLength(1), 10);
  ButtonOpen(1, 20, "", 2, 5, 13, 5, kVerticalBar);
  EXPECT_EQ(ButtonState(1), 10);
  // Eight columns less two arrows leave 6 positions. The bar starts at screen column 29, so
  // position 3 puts the thumb at 32.
  ButtonOpen(2, 3, "", 1, 20, 1, 27, kHorizontalBar);
  EXPECT_EQ(MaxScrollLength(2), 6);
  EXPECT_EQ(MaxScrollLength(3), 0);
  // Arrows 1Eh/1Fh, track 96h and thumb DBh; left/right arrows 1Dh/1Ch.
  std::string column;
  for (int r = 11; r <= 20; ++r) column += static_cast<char>(m.vram.Word(r, 14) & 0xFF);
  EXPECT_EQ(column, "\x1e\x96\x96\x96\x96\x96\x96\x96\x96\x96");
  EXPECT_EQ(m.vram.Word(21, 14) & 0xFF, 0xDB);  // thumb at 10 (row offset 10)
  std::string row;
  for (int c = 29; c <= 36; ++c) row += static_cast<char>(m.vram.Word(10, c) & 0xFF);
  EXPECT_EQ(row, "\x1d\x95\x95\xdb\x95\x95\x95\x1c");
  ButtonClose(2);
  EXPECT_EQ(Row(10), "");
}

TEST_F(ButtonTest, HandlesAreUniqueWithinAWindowAndSlotsStayPacked) {
  Open(1);
  ButtonOpen(1, 1, "One", 1, 1, 0, 0, kPushButton);
  ButtonOpen(2, 1, "Two", 2, 1, 0, 0, kPushButton);
  ButtonOpen(3, 1, "Three", 3, 1, 0, 0, kPushButton);
  ButtonOpen(1, 1, "Uno", 5, 1, 0, 0, kPushButton);  // replaces One, appended last
  EXPECT_EQ(Row(10), "");
  EXPECT_EQ(Row(14), "< Uno >");
  // The slots now hold Two, Three, Uno. FindButton returns a slot, not a handle, so a slot number
  // kept across a close or a reopening can mean another button.
  EXPECT_EQ(FindButton(1), 3);
  EXPECT_EQ(FindButton(2), 1);
  ButtonClose(2);
  EXPECT_EQ(FindButton(3), 1);
  EXPECT_EQ(FindButton(1), 2);
  EXPECT_EQ(Windows().WindowStatus.buttons, 2);
  // The same handle in another window is another button.
  Open(2, 3, 2);
  ButtonOpen(1, 2, "Other", 1, 1, 0, 0, kPushButton);
  // Lookups go by the current window, here window 2, though its button shares one table with those
  // of window 1.
  EXPECT_EQ(FindButton(1), 3);
  EXPECT_EQ(ButtonState(1), 2);
  WindowSetCurrent(1);
  EXPECT_EQ(ButtonState(1), 1);
  // Closing a window removes its buttons.
  WindowClose(2);
  EXPECT_EQ(Windows().WindowStatus.buttons, 2);
  WindowClose(1);
  EXPECT_EQ(Windows().WindowStatus.buttons, 0);
}

TEST_F(ButtonTest, ControlsWithHandleZeroGoWithTheirWindow) {
  Open();
  ButtonOpen(0, 1, "Zero", 1, 1, 0, 0, kPushButton);
  EditFieldOpen(0, "zero", 2, 1, 0, 0, 6, 10);
  WindowClose(1);
  EXPECT_EQ(Windows().WindowStatus.buttons, 0);
  EXPECT_EQ(Windows().WindowStatus.editFields, 0);
}

TEST_F(ButtonTest, SizableWindowsTakeOnlyScrollBars) {
  Open(1, 10, 10, 1);
  ButtonOpen(1, 1, "No", 1, 1, 0, 0, kPushButton);
  ButtonOpen(2, 1, "", 1, 50, 10, 50, kVerticalBar);
  // The push button is refused without a message, and 0 means not found; it used up no slot.
  EXPECT_EQ(FindButton(1), 0);
  EXPECT_EQ(FindButton(2), 1);
}

struct FatalCase {
  const char* name;
  int type, state;
};
class ButtonFatal : public ButtonTest, public ::testing::WithParamInterface<FatalCase> {};

TEST_P(ButtonFatal, InvalidTypeOrStateEndsTheProgramWithTheMessage) {
  Open();
  // Run turns the program's end into an Outcome, so the test can still read the message on the
  // screen.
  platform::Outcome o =
      Run([&] { ButtonOpen(1, GetParam().state, "X", 1, 1, 0, 0, GetParam().type); });
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kEnded);
  EXPECT_EQ(o.exit_code, 1);
  EXPECT_NE(hl.ScreenText().find("エラー：ボタンをオープンすることができません。"),
            std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonFatal,
                         ::testing::Values(FatalCase{"PushState4", 1, 4},
                                           FatalCase{"PushState0", 1, 0},
                                           FatalCase{"CheckBoxState3", 2, 3},
                                           FatalCase{"Type8", 8, 1}),
                         testsupport::CaseName);

TEST_F(ButtonTest, BadTypeAtDrawingTimeEndsTheProgram) {
  Open();
  ButtonOpen(1, 1, "X", 1, 1, 0, 0, kPushButton);
  // Set directly in the slot, because ButtonOpen checks the type itself and would end with its own
  // message first.
  ButtonTable()[1].buttonType = 9;
  platform::Outcome o = Run([] { ButtonShow(1); });
  EXPECT_EQ(o.exit_code, 1);
  EXPECT_NE(hl.ScreenText().find("エラー：ボタンタイプが異常です．"), std::string::npos);
}

}  // namespace
