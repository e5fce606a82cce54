/*
 * Runs small programs against a scripted headless back end and checks the Outcome that RunProgram
 * gives back, whether the script ran out, the program ended with an exit code or it threw a DOS
 * error.
 */
#include "platform/headless/headless.h"

#include <gtest/gtest.h>

#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/start/entry/run.h"

namespace {

TEST(HeadlessTest, ScriptedStepsArriveInOrderAndAProgramThatKeepsWaitingEnds) {
  platform::Headless hl;
  platform::System m(&hl);
  hl.Key("a").GrphDown().Idle(10).GrphUp().MouseTo(3, 5).MouseDown().MouseUp().Key("b");
  std::string seen;
  int grph_polls = 0;
  int16_t presses = 0;
  platform::Outcome o = platform::RunProgram(m, [&] {
    // The loop has no way out of its own, so the run ends only because the script does.
    for (;;) {
      if (m.keyboard.ShiftByte() & platform::KeyboardBios::kGrph) ++grph_polls;
      seen += m.console().Inkey();
      int16_t ax = 5, bx = 0, cx = 0, dx = 0;
      m.mouse.Call(ax, bx, cx, dx);
      if (bx > 0) {
        presses += bx;
        // The mouse answers in dots, 8 to a column and 16 to a row, while MouseTo(3, 5) takes the
        // row first: column 5 lies at cx 32 to 39, row 3 at dx 32 to 47.
        EXPECT_EQ(cx / 8 + 1, 5);
        EXPECT_EQ(dx / 16 + 1, 3);
      }
    }
  });
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kScriptEnded);
  EXPECT_EQ(seen, "ab");
  EXPECT_GE(grph_polls, 3);
  EXPECT_EQ(presses, 1);
}

TEST(HeadlessTest, ProgramStartsAndEndsAreOutcomes) {
  platform::Headless hl;
  platform::System m(&hl);
  platform::Outcome o = platform::RunProgram(m, [&] { m.dos().End(3); });
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kEnded);
  EXPECT_EQ(o.exit_code, 3);
  o = platform::RunProgram(m, [&] { throw platform::DosError(platform::err::kDiskNotReady); });
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kError);
  EXPECT_EQ(o.report, "Error 71: Disk not ready");
}

}  // namespace
