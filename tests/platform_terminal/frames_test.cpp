// When the terminal back end shows the screen: not at a poll in the middle of
// drawing, but when the program waits for input, and now and then while it
// keeps working.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/dos/system.h"
#include "platform/terminal/terminal_backend.h"
#include "tests/platform_terminal/recording_pty.h"

namespace platform::terminal {
namespace {

bool Has(const std::string& bytes, const char* text) {
  return bytes.find(text) != std::string::npos;
}

class TerminalFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(backend.Ok());
    pty.Clear();  // the set-up
  }
  testsupport::RecordingPty pty;
  TerminalBackend backend{pty.slave(), pty.slave(), "xterm-256color", TerminalSettings{}};
  System m{&backend};
};

TEST_F(TerminalFrames, AScreenIsShownWholeOnceTheProgramWaits) {
  backend.Present();  // the screen is up to date
  // Drawn well within the busy refresh time of that.
  m.console().Print("FIRST HALF");
  backend.Poll(true);  // a poll in the middle of drawing (the mouse driver's)
  EXPECT_FALSE(Has(pty.Settled(), "FIRST"));
  m.console().Print(" SECOND HALF");
  // The program now polls for a key; the terminal types one once the screen
  // is up, which the back end can only take by having shown it and waited.
  std::thread typist([&] {
    pty.WaitFor("SECOND HALF");
    pty.Type("x");
  });
  while (m.keyboard.Empty()) backend.Poll(true);
  typist.join();
  EXPECT_TRUE(Has(pty.Settled(), "FIRST HALF SECOND HALF"));
}

TEST_F(TerminalFrames, ABusyProgramsProgressIsShown) {
  // Printing, say: the screen changes between polls and the program never
  // waits for input; its progress is shown all the same.
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int n = 0; !Has(pty.Received(), "LINE ") && std::chrono::steady_clock::now() < give_up;
       ++n) {
    m.console().Locate(1, 1);
    m.console().Print("LINE " + std::to_string(n % 10));
    backend.Poll(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the work between polls
  }
  EXPECT_TRUE(Has(pty.Received(), "LINE "));
}

}  // namespace
}  // namespace platform::terminal
