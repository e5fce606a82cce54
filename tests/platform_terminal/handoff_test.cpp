// A program start within the suite: the terminal handed over as it is, with
// the terminal's answers read first and nothing else taken.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/dos/system.h"
#include "platform/terminal/terminal_backend.h"
#include "tests/platform_terminal/recording_pty.h"

namespace platform::terminal {
namespace {

TerminalSettings Settings() {
  TerminalSettings s;
  s.kitty_keyboard = true;  // so that the start-up query is sent
  return s;
}

// One byte typed at the terminal that nobody has read yet, or "" when none
// comes within a generous time.
std::string Unread(int fd) {
  pollfd p{fd, POLLIN, 0};
  char c;
  if (poll(&p, 1, 10000) <= 0 || read(fd, &c, 1) != 1) return "";
  return std::string(1, c);
}

TEST(TerminalHandOff, TheNextProgramFindsTheScreenUpAndTheTypedKeyUnread) {
  testsupport::RecordingPty pty("\x1b[?62;22c");
  auto first =
      std::make_unique<TerminalBackend>(pty.slave(), pty.slave(), "xterm-256color", Settings());
  ASSERT_TRUE(first->Ok());
  System a(first.get());
  a.console().Print("LEFT ON THE SCREEN");
  a.graphics.FillBox(0, 0, 639, 15, 3);
  first->Present();
  pty.Settled();  // the terminal has answered by now
  pty.Type("k");  // typed for the program that starts next
  pty.Clear();
  std::string carried = first->HandOff();
  ASSERT_FALSE(carried.empty());
  std::string handing = pty.Settled();
  EXPECT_EQ(handing.find("\x1b[?1049l"), std::string::npos);  // the alternate screen stays
  EXPECT_EQ(Unread(pty.slave()), "k");  // the answer was read, the key was not

  pty.Clear();
  auto next = std::make_unique<TerminalBackend>(pty.slave(), pty.slave(), "xterm-256color",
                                                Settings(), carried);
  ASSERT_TRUE(next->Ok());
  System b(next.get());
  b.vram = a.vram, b.cursor = a.cursor, b.graphics = a.graphics;
  next->Present();
  std::string taking = pty.Settled();
  EXPECT_EQ(taking.find("\x1b[2J"), std::string::npos);  // not cleared
  EXPECT_EQ(taking.find("\x1b[?u"), std::string::npos);  // not asked again
  EXPECT_NE(taking.find("LEFT ON THE SCREEN"), std::string::npos);
  pty.Clear();
  next.reset();  // the suite ends: now the terminal is given back
  EXPECT_NE(pty.Settled().find("\x1b[?1049l"), std::string::npos);
}

TEST(TerminalHandOff, ATerminalThatNeverAnswersHoldsNothingUpForLong) {
  testsupport::RecordingPty pty;  // no answer
  TerminalBackend backend(pty.slave(), pty.slave(), "xterm-256color", Settings());
  ASSERT_TRUE(backend.Ok());
  System m(&backend);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(backend.HandOff().empty());
  auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(TerminalBackend::kAnswerWaitMs - 50));
  // It gives up: the bound leaves room for a slow, busy machine.
  EXPECT_LT(waited, std::chrono::milliseconds(TerminalBackend::kAnswerWaitMs + 10000));
}

}  // namespace
}  // namespace platform::terminal
