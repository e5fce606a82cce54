// When an idle poll may sleep: only after many polls in a row with nothing
// changed; anything the program did or got in between keeps it awake.
#include "platform/terminal/idle_watch.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/dos/system.h"
#include "platform/headless/headless.h"

namespace {

using platform::terminal::IdleWatch;

class IdleWatchTest : public ::testing::Test {
 protected:
  // Polls until the watch says the program waits; the polls it took.
  int PollsUntilSpinning() {
    for (int n = 1; n <= 1000; ++n)
      if (watch.Spinning(m)) return n;
    return -1;
  }
  platform::Headless hl;
  platform::System m{&hl};
  IdleWatch watch;
};

TEST_F(IdleWatchTest, AProgramPollingWithNothingChangingSleepsAfterItsPolls) {
  EXPECT_EQ(PollsUntilSpinning(), IdleWatch::kPollsBeforeSleep + 1);
  EXPECT_TRUE(watch.Spinning(m));
  watch.Woke();  // after a sleep, the program gets its polls again
  EXPECT_EQ(PollsUntilSpinning(), IdleWatch::kPollsBeforeSleep);
}

TEST_F(IdleWatchTest, WorkOrInputBetweenPollsKeepsTheProgramAwake) {
  const struct {
    const char* what;
    std::function<void(platform::System&)> change;
  } cases[] = {
      {"a character written",
       [](platform::System& s) { s.vram.SetWord(5, 5, s.vram.Word(5, 5) + 1); }},
      {"an attribute", [](platform::System& s) { s.vram.SetAttr(5, 5, s.vram.Attr(5, 5) ^ 0x04); }},
      {"graphics",
       [](platform::System& s) { s.graphics.FillBox(0, 0, 7, 15, s.graphics.Dot(0, 0) + 1); }},
      {"the cursor moved", [](platform::System& s) { s.cursor.col = s.cursor.col % 80 + 1; }},
      {"the cursor hidden", [](platform::System& s) { s.cursor.visible = !s.cursor.visible; }},
      {"a key arrived", [](platform::System& s) { s.keyboard.Push(0x1C, 0x0D); }},
      {"a key taken",
       [](platform::System& s) {
         if (s.keyboard.Empty()) s.keyboard.Push(0x1C, 0x0D);
         s.keyboard.Take();
       }},
      {"GRPH down",
       [](platform::System& s) { s.keyboard.SetShift(platform::KeyboardBios::kGrph, true); }},
      {"the mouse moved", [](platform::System& s) { s.mouse.MoveTo(s.mouse.X() + 8, 0); }},
      {"a button", [](platform::System& s) { s.mouse.SetButton(0, !(s.mouse.Buttons() & 1)); }},
      {"a printer byte", [](platform::System& s) { s.printer.Send('A'); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(PollsUntilSpinning(), 0);
    c.change(m);
    EXPECT_FALSE(watch.Spinning(m));
    EXPECT_EQ(PollsUntilSpinning(), IdleWatch::kPollsBeforeSleep);
  }
}

TEST_F(IdleWatchTest, WritingWhatIsThereAlreadyIsNoChange) {
  // A dialog that redraws the same text at every pass still sleeps.
  ASSERT_GT(PollsUntilSpinning(), 0);
  m.vram.SetWord(3, 3, m.vram.Word(3, 3));
  m.vram.SetAttr(3, 3, m.vram.Attr(3, 3));
  m.graphics.FillBox(0, 0, 639, 399, m.graphics.Dot(0, 0));
  m.keyboard.SetShift(platform::KeyboardBios::kGrph, false);
  EXPECT_TRUE(watch.Spinning(m));
}

}  // namespace
