// The mouse module over the emulated driver, with and without a driver.
#include "toolkit/mouse/mouse.h"

#include "tests/support/screen_fixture.h"

namespace {

using screen_test::ToolkitTest;
using namespace toolkit;

class MouseTest : public ToolkitTest {};

TEST_F(MouseTest, ShowAndHideReachTheDriverOnceEach) {
  ASSERT_EQ(MouseThere(), -1);
  MouseInit();
  EXPECT_FALSE(m.mouse.CursorVisible());
  MouseShow();
  MouseShow();
  EXPECT_TRUE(m.mouse.CursorVisible());
  // The driver counts hides: a second hide call would need two shows.
  MouseHide();
  MouseHide();
  EXPECT_FALSE(m.mouse.CursorVisible());
  MouseShow();
  EXPECT_TRUE(m.mouse.CursorVisible());
  // A reset turns the cursor off; the next show brings it back (a program
  // that sets the menus up again while the cursor shows, as MenuInit does).
  MouseInit();
  EXPECT_FALSE(m.mouse.CursorVisible());
  MouseTextMode(1);
  MouseShow();
  EXPECT_TRUE(m.mouse.CursorVisible());
}

TEST_F(MouseTest, TextModeConvertsBetweenCellsAndDots) {
  At(3, 3, "gone");
  MouseTextMode(1);
  EXPECT_EQ(Text(), std::string(25, '\n'));  // the screen is cleared
  EXPECT_EQ(m.mouse.ScreenMask(), 0xA0FF);
  EXPECT_EQ(m.mouse.CursorMask(), 0xC500);

  struct Case {
    int x, y, row, col;
  };
  const Case cases[] = {{639, 399, 25, 80}, {7, 15, 1, 1}, {8, 16, 2, 2}, {0, 0, 1, 1}};
  for (const Case& c : cases) {
    m.mouse.MoveTo(c.x, c.y);
    int row = 0, col = 0, left = 1, right = 1;
    MousePoll(row, col, left, right);
    EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(col, c.col) << c.x << "," << c.y;
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 0);
  }

  MouseSetPos(5, 10);
  EXPECT_EQ(m.mouse.X(), 72);
  EXPECT_EQ(m.mouse.Y(), 64);

  // Limits x 0-632, y 16-368: the cursor is held inside them.
  MouseBorder(2, 1, 24, 80);
  m.mouse.MoveTo(0, 0);
  EXPECT_EQ(m.mouse.X(), 0);
  EXPECT_EQ(m.mouse.Y(), 16);
  m.mouse.MoveTo(700, 500);
  EXPECT_EQ(m.mouse.X(), 632);
  EXPECT_EQ(m.mouse.Y(), 368);
}

TEST_F(MouseTest, PixelModeReportsDots) {
  MouseTextMode(1);
  MouseTextMode(0);
  m.mouse.MoveTo(123, 45);
  m.mouse.SetButton(1, true);
  int row = 0, col = 0, left = 0, right = 0;
  MousePoll(row, col, left, right);
  EXPECT_EQ(row, 45);
  EXPECT_EQ(col, 123);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, -1);
}

TEST_F(MouseTest, PressAndReleaseInformation) {
  MouseTextMode(1);
  m.mouse.MoveTo(8 * 9 + 3, 16 * 4 + 5);  // row 5, column 10
  m.mouse.SetButton(0, true);
  m.mouse.SetButton(0, false);
  m.mouse.MoveTo(8 * 19, 16 * 6);  // row 7, column 20
  m.mouse.SetButton(0, true);

  int button = 0, row = 0, col = 0, left = 0, right = 0;
  MousePressInfo(button, row, col, left, right);
  EXPECT_EQ(button, 2);  // two presses
  EXPECT_EQ(row, 7);
  EXPECT_EQ(col, 20);
  EXPECT_EQ(left, -1);  // held now
  EXPECT_EQ(right, 0);

  button = 0;
  MouseReleaseInfo(button, row, col, left, right);
  EXPECT_EQ(button, 1);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(col, 10);

  button = 1;  // the right button was never pressed
  MousePressInfo(button, row, col, left, right);
  EXPECT_EQ(button, 0);
}

TEST_F(MouseTest, WithoutDriverEverythingIsHarmless) {
  m.mouse.SetInstalled(false);
  At(3, 3, "kept");
  const std::string before = Screen();
  EXPECT_EQ(MouseThere(), 0);
  MouseInit();
  MouseShow();
  MouseHide();
  MouseTextMode(1);
  MouseBorder(2, 1, 24, 80);
  MouseSetPos(5, 5);
  int row = 11, col = 22, left = 33, right = 44;
  MousePoll(row, col, left, right);
  EXPECT_EQ(row, 11);
  EXPECT_EQ(col, 22);
  EXPECT_EQ(left, 33);
  EXPECT_EQ(right, 44);
  int button = 0;
  MousePressInfo(button, row, col, left, right);
  MouseReleaseInfo(button, row, col, left, right);
  EXPECT_EQ(button, 0);
  EXPECT_EQ(row, 11);
  EXPECT_EQ(Screen(), before);  // not even cleared by text mode

  // A driver that appears later is found by the next call.
  m.mouse.SetInstalled(true);
  EXPECT_EQ(MouseThere(), -1);
}

// The module's flags belong to the run's toolkit record, so a new run on a
// new machine (with its cursor off) starts afresh.
TEST(MouseMachinesTest, FlagsStartAfreshWithEachRun) {
  for (int run = 0; run < 2; ++run) {
    platform::Headless hl;
    platform::System m(&hl);
    platform::SystemScope bind(m);
    toolkit::Toolkit tk;
    toolkit::ToolkitScope bindToolkit(tk);
    if (run == 1) {
      int row = 0, col = 0, left = 0, right = 0;
      m.mouse.MoveTo(16, 32);
      MousePoll(row, col, left, right);
      EXPECT_EQ(row, 32);  // dots again: text mode belonged to the old machine
      EXPECT_EQ(col, 16);
    }
    MouseShow();
    EXPECT_TRUE(m.mouse.CursorVisible()) << "run " << run;
    MouseTextMode(1);
  }
}

}  // namespace
