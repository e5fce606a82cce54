// Held presses of the left button, counted on the machine's clock as a held
// key repeats: once at the press, after 0.4 s again, then about 15 a second.
#include "tests/support/screen_fixture.h"
#include "toolkit/mouse/mouse.h"

namespace {

using screen_test::ToolkitTest;
using namespace toolkit;

class MouseRepeatTest : public ToolkitTest {
 protected:
  void Poll() {
    int row = 0, col = 0, left = 0, right = 0;
    MousePoll(row, col, left, right);
  }
  void Press() { m.mouse.SetButton(0, true), Poll(); }
  void Release() { m.mouse.SetButton(0, false), Poll(); }
  // Polls and asks once a millisecond while the clock runs on for ms.
  int CountsOver(int ms) {
    int counts = 0;
    for (int t = 0; t < ms; ++t, ++hl.now_ms) {
      Poll();
      if (MousePressCounts()) ++counts;
    }
    return counts;
  }
};

TEST_F(MouseRepeatTest, AHeldPressCountsAsAHeldKeyRepeats) {
  struct {
    int heldMs, counts;
  } cases[] = {{1, 1}, {400, 1}, {401, 2}, {467, 2}, {468, 3}, {1000, 10}, {2000, 25}};
  for (const auto& c : cases) {
    Press();
    EXPECT_EQ(CountsOver(c.heldMs), c.counts) << c.heldMs << " ms";
    Release();
  }
}

TEST_F(MouseRepeatTest, NoPressNoCountAndANewPressCountsAtOnce) {
  Poll();
  EXPECT_FALSE(MousePressCounts());
  Press();
  EXPECT_TRUE(MousePressCounts());
  EXPECT_FALSE(MousePressCounts());
  Release();
  EXPECT_FALSE(MousePressCounts());
  hl.now_ms += 10;
  Press();
  EXPECT_TRUE(MousePressCounts());
}

TEST_F(MouseRepeatTest, AProgramBusyMeanwhileGetsOneRepeatNotABurst) {
  Press();
  EXPECT_TRUE(MousePressCounts());
  hl.now_ms += 1000;
  EXPECT_TRUE(MousePressCounts());
  EXPECT_FALSE(MousePressCounts());
  hl.now_ms += 66;
  EXPECT_FALSE(MousePressCounts());
  hl.now_ms += 1;
  EXPECT_TRUE(MousePressCounts());
}

TEST_F(MouseRepeatTest, ASpentPressNeverCountsUntilTheButtonIsLetGo) {
  MouseSpendPress();  // nothing held: nothing spent
  Press();
  EXPECT_FALSE(MousePressSpent());
  MouseSpendPress();
  EXPECT_TRUE(MousePressSpent());
  EXPECT_EQ(CountsOver(1000), 0);
  Release();
  EXPECT_FALSE(MousePressSpent());
  Press();
  EXPECT_TRUE(MousePressCounts());
}

// An idle back end sleeps until input, except for the wake-up a held press
// asks for; one that nobody takes up is given once and forgotten.
TEST_F(MouseRepeatTest, AHeldPressWakesTheMachineForItsNextRepeatOnly) {
  EXPECT_EQ(m.clock.WaitLimitMs(), -1);
  Press();
  MousePressCounts();
  EXPECT_EQ(m.clock.WaitLimitMs(), 400);
  hl.now_ms += 150;
  EXPECT_FALSE(MousePressCounts());
  EXPECT_EQ(m.clock.WaitLimitMs(), 250);
  hl.now_ms += 250;
  EXPECT_EQ(m.clock.WaitLimitMs(), 0);
  EXPECT_EQ(m.clock.WaitLimitMs(), -1);
  EXPECT_TRUE(MousePressCounts());
  EXPECT_EQ(m.clock.WaitLimitMs(), 67);
  Release();
  hl.now_ms += 67;
  EXPECT_EQ(m.clock.WaitLimitMs(), 0);
  EXPECT_EQ(m.clock.WaitLimitMs(), -1);
  EXPECT_FALSE(MousePressCounts());
  EXPECT_EQ(m.clock.WaitLimitMs(), -1);
}

}  // namespace
