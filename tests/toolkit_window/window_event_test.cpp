// The window event loop: presses and releases on buttons, scroll bars and
// click areas, other windows, the close mark, moving and resizing.
#include <string>

#include "controls_fixture.h"
#include "tests/support/case_name.h"
#include "toolkit/window/window.h"

namespace {

using namespace toolkit;
using namespace controls_test;
using Kind = platform::Outcome::Kind;

// Drives the window event loop with scripted mouse and key input and checks which event it
// reports. A test opens a window with its controls, queues input on hl, runs WindowDo through Do,
// and then reads the event code, its details and the control states. Kind::kEnded means that
// WindowDo returned; ScriptEnded means that the input ran out while it was still waiting. Control
// positions count from 1 at the window's inside top left, so row 2, column 3 in the dialog is
// screen row 10 + 2 - 1 = 11, column 20 + 3 - 1 = 22.
class WindowEventTest : public ControlsTest {
 protected:
  // Inside (10, 20)-(15, 50), movable and closable; push buttons 1 "OK" at
  // screen (11, 22) and 2 "No" at (11, 31), check box 3 at (12, 22), a
  // vertical bar 4 in column 48 (rows 10-15), a press area 5 over rows 13-14,
  // columns 22-29, a release area 6 at (15, 40)-(15, 45), a horizontal bar 8
  // at (15, 22)-(15, 28).
  void OpenDialog(int modal = 0, int firstState = 1) {
    // The window has to be open before its controls, as the ButtonOpen calls carry no window
    // handle. The flags 1, 1, 0 after the highlight colour 14 make it movable and closable but not
    // resizable.
    WindowOpen(1, 10, 20, 15, 50, 0, 7, 0, 7, 14, 1, 1, 0, modal, 1, "");
    ButtonOpen(1, firstState, "OK", 2, 3, 0, 0, kPushButton);
    ButtonOpen(2, 1, "No", 2, 12, 0, 0, kPushButton);
    ButtonOpen(3, 1, "Box", 3, 3, 0, 0, kCheckBox);
    ButtonOpen(4, 2, "", 1, 29, 6, 29, kVerticalBar);
    ButtonOpen(5, 1, "", 4, 3, 5, 10, kPressArea);
    ButtonOpen(6, 1, "", 6, 21, 6, 26, kReleaseArea);
    ButtonOpen(8, 1, "", 6, 3, 6, 9, kHorizontalBar);
  }
  platform::Outcome Do(int button = 0, int field = 0) {
    return Run([=] { WindowDo(button, field); });
  }
  bool Reverse(int r, int c) const { return hl.ColourAt(r, c).reverse; }
  const WindowRecord& W() const { return Windows().WindowTable[1]; }
};

// A run that ends while the mouse button is still held shows the screen as
// it is during the hold.
TEST_F(WindowEventTest, PushButtonHeldDownIsShownPressed) {
  OpenDialog();
  hl.MouseTo(11, 24).MouseDown();
  EXPECT_TRUE(ScriptEnded(Do()));  // no event while held
  EXPECT_EQ(WindowEvent(0), 0);
  // State 3 is the pressed state. FindButton turns a button's number into its index in
  // ButtonTable.
  EXPECT_EQ(ButtonTable()[static_cast<size_t>(FindButton(1))].state, 3);
  EXPECT_FALSE(Reverse(11, 22));  // the text colours swapped
  EXPECT_FALSE(Reverse(11, 27));
}

TEST_F(WindowEventTest, ClickOnAPushButtonChoosesItAndGivesItsStateBack) {
  // Opened in state 2, so that getting the old state back can be told from a plain reset to 1.
  OpenDialog(0, 2);
  hl.MouseTo(11, 24).MouseDown().Idle(20).MouseUp();
  EXPECT_EQ(Do(1).kind, Kind::kEnded);
  EXPECT_EQ(WindowEvent(0), kEventButton);
  EXPECT_EQ(WindowEvent(kDetailButton), 1);
  EXPECT_EQ(ButtonState(1), 2);
  EXPECT_TRUE(Reverse(11, 23));
}

TEST_F(WindowEventTest, PressedButtonDraggedOffGivesNoEventAndGetsItsStateBack) {
  OpenDialog(0, 2);
  // (14, 40) is inside the window but on none of its controls, so the release chooses nothing and
  // WindowDo goes on waiting until the script runs out.
  hl.MouseTo(11, 23).MouseDown().MouseTo(14, 40).MouseUp();
  EXPECT_TRUE(ScriptEnded(Do(1)));
  EXPECT_EQ(WindowEvent(0), 0);
  EXPECT_EQ(ButtonState(1), 2);
  EXPECT_TRUE(Reverse(11, 22));
}

TEST_F(WindowEventTest, SlidingOntoAnotherPushButtonMovesThePressedLook) {
  OpenDialog(0, 2);
  // No release follows, so the run stops in mid-drag: button 1 already has its old state 2 again
  // and button 2 is in state 3.
  hl.MouseTo(11, 23).MouseDown().MouseTo(11, 33);
  EXPECT_TRUE(ScriptEnded(Do(1)));
  EXPECT_EQ(ButtonTable()[static_cast<size_t>(FindButton(1))].state, 2);
  EXPECT_EQ(ButtonTable()[static_cast<size_t>(FindButton(2))].state, 3);
}

TEST_F(WindowEventTest, ReleaseOnTheSecondPushButtonChoosesIt) {
  OpenDialog(0, 2);
  hl.MouseTo(11, 23).MouseDown().MouseTo(11, 33).MouseUp();
  EXPECT_EQ(Do(1).kind, Kind::kEnded);
  EXPECT_EQ(WindowEvent(0), kEventButton);
  EXPECT_EQ(WindowEvent(kDetailButton), 2);
  EXPECT_EQ(ButtonState(1), 2);
  // Button 2 was opened in state 1 and returns to it, although it was pressed by sliding and not
  // by a press of its own.
  EXPECT_EQ(ButtonState(2), 1);
}

// A press position and the details expected for it. scroll is -1 for the top or left arrow, -2 for
// the bottom or right one, and otherwise the track cell counted from 1; areaRow and areaCol count
// from 1 inside a press area. What does not apply is 0.
struct PressCase {
  const char* name;
  int row, col;
  int button, scroll, areaRow, areaCol;
};
class PressDetails : public WindowEventTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressDetails, ReportAtThePressWithoutWaitingForTheRelease) {
  const PressCase& c = GetParam();
  OpenDialog();
  // The script holds no release, so kEnded below shows that the press alone made WindowDo return.
  hl.MouseTo(c.row, c.col).MouseDown();
  EXPECT_EQ(Do().kind, Kind::kEnded);
  EXPECT_EQ(WindowEvent(0), kEventButton);
  EXPECT_EQ(WindowEvent(kDetailButton), c.button);
  EXPECT_EQ(WindowEvent(kDetailScroll), c.scroll);
  EXPECT_EQ(WindowEvent(kDetailAreaRow), c.areaRow);
  EXPECT_EQ(WindowEvent(kDetailAreaCol), c.areaCol);
}

// Bar 4 has its top arrow on row 10, so a press on row 13 is track cell 13 - 10 = 3. In area 5,
// which starts at (13, 22), a press at (14, 26) is row 14 - 13 + 1 = 2, column 26 - 22 + 1 = 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, PressDetails,
    ::testing::Values(PressCase{"TopArrow", 10, 48, 4, -1, 0, 0},
                      PressCase{"BottomArrow", 15, 48, 4, -2, 0, 0},
                      PressCase{"FirstTrackCell", 11, 48, 4, 1, 0, 0},
                      PressCase{"ThirdTrackCell", 13, 48, 4, 3, 0, 0},
                      PressCase{"LeftArrow", 15, 22, 8, -1, 0, 0},
                      PressCase{"RightArrow", 15, 28, 8, -2, 0, 0},
                      PressCase{"ThirdHorizontalTrackCell", 15, 25, 8, 3, 0, 0},
                      PressCase{"AreaSecondRowFifthColumn", 14, 26, 5, 0, 2, 5},
                      PressCase{"AreaTopLeft", 13, 22, 5, 0, 1, 1}),
    testsupport::CaseName);

TEST_F(WindowEventTest, CheckBoxesAndReleaseAreasReportAtTheRelease) {
  OpenDialog();
  hl.MouseTo(12, 23).MouseDown().MouseUp();
  Do();
  EXPECT_EQ(WindowEvent(0), kEventButton);
  EXPECT_EQ(WindowEvent(kDetailButton), 3);
  EXPECT_EQ(ButtonState(3), 1);  // the caller toggles it
  hl.MouseTo(15, 41).MouseDown().MouseUp();
  Do();
  EXPECT_EQ(WindowEvent(0), kEventButton);
  EXPECT_EQ(WindowEvent(kDetailButton), 6);
}

TEST_F(WindowEventTest, ClicksOnOtherWindowsCountOnlyWithoutAModalWindow) {
  for (int modal : {0, 1}) {
    // Each pass starts without windows, so that nothing of the non-modal pass is left in the modal
    // one.
    WindowInit();
    // Window 2 is opened before the dialog, which leaves the dialog as the current window when the
    // click lands on window 2.
    WindowOpen(2, 3, 60, 6, 75, 0, 7, 0, 7, 14, 0, 0, 0, 0, 1, "");
    OpenDialog(modal);
    hl.MouseTo(4, 65).MouseDown().MouseUp();
    platform::Outcome o = Do();
    if (modal) {
      EXPECT_TRUE(ScriptEnded(o));
      EXPECT_EQ(WindowEvent(0), 0);
    } else {
      EXPECT_EQ(WindowEvent(0), kEventOtherWindow);
      EXPECT_EQ(WindowEvent(kDetailWindow), 2);
    }
  }
}

TEST_F(WindowEventTest, CloseMarkEditFieldAndKeysGiveTheirEvents) {
  OpenDialog();
  struct {
    // A std::string can hold the entry that is a single zero byte, which is expected to act as
    // Home; taken from a C string it would be empty.
    std::string key;
    int event;
  } keys[] = {{kEnter, kEventEnter},
              {kTab, kEventTab},
              {kShiftTab, kEventShiftTab},
              {kEsc, kEventEscape},
              {kUp, kEventUp},
              {kDown, kEventDown},
              {kLeft, kEventLeft},
              {kRight, kEventRight},
              {kSpace, kEventSpace},
              {kHome, kEventHome},
              {std::string(1, '\0'), kEventHome},
              {kEnd, kEventEnd},
              {kPageUp, kEventPageUp},
              {kPageDown, kEventPageDown}};
  for (const auto& k : keys) {
    // Were "x" to end the run, Do would return before the key under test had been read.
    hl.Key("x").Key(k.key);  // "x" is no event
    Do(1);
    EXPECT_EQ(WindowEvent(0), k.event);
  }
  EditFieldOpen(7, "abc", 5, 12, 0, 0, 6, 10);  // screen (14, 31)-(14, 36)
  // (9, 19) is the top left corner of the frame, one row above and one column left of the inside;
  // the close mark is there.
  hl.MouseTo(9, 19).MouseDown().MouseUp();
  Do();
  EXPECT_EQ(WindowEvent(0), kEventClose);
  hl.MouseTo(14, 37).MouseDown().MouseUp();  // one column beyond the field
  Do();
  EXPECT_EQ(WindowEvent(0), kEventEditField);
  EXPECT_EQ(WindowEvent(kDetailEditField), 7);
}

TEST_F(WindowEventTest, EventCodeStaysAndDetailsAreTakenOnce) {
  OpenDialog();
  hl.MouseTo(11, 23).MouseDown().MouseUp();
  Do();
  EXPECT_EQ(WindowEvent(0), kEventButton);
  EXPECT_EQ(WindowEvent(0), kEventButton);
  EXPECT_EQ(WindowEvent(kDetailButton), 0);
  EXPECT_EQ(WindowEvent(42), 0);
}

// A drag target and the inside top left expected after it. Every drag starts at (9, 30) on the top
// edge, so going to (12, 35) adds 3 rows and 5 columns: (10, 20) becomes (13, 25).
struct MoveCase {
  const char* name;
  int toRow, toCol;
  int row1, col1;  // inside top-left afterwards
};
class MoveByBar : public WindowEventTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveByBar, KeepsTheWindowOnTheScreenAndTakesItsControlsAlong) {
  const MoveCase& c = GetParam();
  // The dots make any cell visible that the move or the close fails to put back.
  for (int r = 2; r <= 25; ++r) {
    m.console().Locate(r, 1);
    m.console().Print(std::string(80, '.'));
  }
  const std::string before = hl.ScreenText();
  OpenDialog();
  hl.MouseTo(9, 30).MouseDown().MouseTo(c.toRow, c.toCol).MouseUp();
  EXPECT_EQ(Do().kind, Kind::kEnded);
  EXPECT_EQ(WindowEvent(0), kEventMoved);
  EXPECT_EQ(W().row1, c.row1);
  EXPECT_EQ(W().col1, c.col1);
  EXPECT_EQ(W().row2 - W().row1, 5);
  EXPECT_EQ(W().col2 - W().col1, 30);
  // The push button moved with the window and still answers there.
  EXPECT_NE(hl.Row(c.row1 + 1).find("< OK >"), std::string::npos);
  hl.MouseTo(c.row1 + 1, c.col1 + 3).MouseDown().MouseUp();
  Do();
  EXPECT_EQ(WindowEvent(0), kEventButton);
  // Closing it leaves the screen as it was: nothing of the old place is left.
  WindowClose(1);
  EXPECT_EQ(hl.ScreenText(), before);
}

// The frame, not the inside, stops at the limits. Far down right its bottom is row 25, so the
// inside ends on row 24 and starts on 24 - 5 = 19; its right edge is column 80, so the inside
// starts at 79 - 30 = 49.
INSTANTIATE_TEST_SUITE_P(Cases, MoveByBar,
                         ::testing::Values(MoveCase{"Down", 12, 35, 13, 25},
                                           MoveCase{"FarUpLeftStopsAtRow2Column1", 1, 1, 3, 2},
                                           MoveCase{"FarDownRightStopsAtRow25Column80", 25, 80, 19,
                                                    49}),
                         testsupport::CaseName);

TEST_F(WindowEventTest, ResizingKeepsThreeBySixAndRemovesTheScrollBars) {
  WindowOpen(1, 10, 20, 15, 50, 0, 7, 0, 7, 14, 0, 0, 1, 0, 1, "");
  ButtonOpen(1, 1, "", 1, 31, 6, 31, kVerticalBar);
  // The drag begins at the bottom right corner of the frame, (15 + 1, 50 + 1). The target would
  // turn the window inside out, so the smallest size holds: row2 = 10 + 3 - 1 = 12, col2 = 20 + 6
  // - 1 = 25.
  hl.MouseTo(16, 51).MouseDown().MouseTo(3, 3).MouseUp();
  EXPECT_EQ(Do().kind, Kind::kEnded);
  EXPECT_EQ(WindowEvent(0), kEventResized);
  EXPECT_EQ(W().row2, 12);
  EXPECT_EQ(W().col2, 25);
  EXPECT_EQ(FindButton(1), 0);
  EXPECT_EQ(Windows().WindowStatus.buttons, 0);
  // The corner is now at (13, 26) and follows the mouse to (20, 70), which puts the inside's end
  // one less each way, at (19, 69).
  hl.MouseTo(13, 26).MouseDown().MouseTo(20, 70).MouseUp();
  Do();
  EXPECT_EQ(W().row2, 19);
  EXPECT_EQ(W().col2, 69);
}

TEST_F(WindowEventTest, NoCurrentWindowReturnsAtOnceKeepingTheLastEvent) {
  OpenDialog();
  hl.Key(kEsc);
  Do();
  WindowClose(1);
  // With no window open there is nothing to wait for, so the call returns without any input and
  // leaves the earlier Escape event readable.
  EXPECT_EQ(Do().kind, Kind::kEnded);
  EXPECT_EQ(WindowEvent(0), kEventEscape);
}

}  // namespace
