/*
 * Tests the signal guard from a separate process, since most cases end in the death or stop of
 * whoever raises the signal. A forked child puts a pseudo-terminal in raw mode, sets up the guard
 * and signals itself. The parent judges by the wait status, the bytes read from the master side
 * and the slave's ICANON flag. It keeps the slave open too, so the terminal can still be examined
 * once the child is gone.
 */
#include "platform/terminal/signal_guard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

namespace platform::terminal {
namespace {

// A child on a pseudo-terminal of its own: it installs the guard in raw mode,
// then does what the test asks; the parent reads what reached the terminal.
class GuardedChild {
 public:
  explicit GuardedChild(void (*body)()) {
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    tcgetattr(slave_, &shell_);
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      termios raw = shell_;
      cfmakeraw(&raw);
      signal_guard::Install(slave_, shell_);
      signal_guard::SetBytes("<RESTORE>", "<APPLY>");
      signal_guard::SetProgramMode(raw);
      tcsetattr(slave_, TCSANOW, &raw);
      signal_guard::SetActive(true);
      body();
      // Ends a body that returns, so the child never runs on into the parent's test code; _exit
      // also skips the exit handlers inherited over the fork.
      _exit(0);
    }
  }
  ~GuardedChild() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(slave_);
  }
  int Wait(int options = 0) {
    int status = 0;
    waitpid(pid_, &status, options);
    // A reaped pid may be reused, so it is forgotten and the destructor won't kill it. A stopped
    // child keeps its pid, to be continued and waited for again.
    if (!(options & WUNTRACED) || !WIFSTOPPED(status)) pid_ = -1;
    return status;
  }
  // What the child wrote: up to a generous wait for its first bytes, then
  // until the terminal is quiet.
  std::string Output() {
    std::string out;
    char buf[256];
    pollfd p{master_, POLLIN, 0};
    // 10 s for the first bytes, then 100 ms of silence ends the read; a child that writes nothing
    // costs the full 10 s.
    while (poll(&p, 1, out.empty() ? 10000 : 100) > 0) {
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
    return out;
  }
  // Terminal settings belong to the terminal, not the descriptor, so the parent sees here what the
  // child last set.
  bool Canonical() {
    termios t;
    tcgetattr(slave_, &t);
    return t.c_lflag & ICANON;
  }
  pid_t pid() const { return pid_; }

 private:
  int master_ = -1, slave_ = -1;
  termios shell_{};
  pid_t pid_ = -1;
};

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

TEST(SignalGuard, FatalSignalsRestoreOnceAndStillKill) {
  struct Case {
    int sig;
    void (*body)();
  } cases[] = {
      {SIGTERM, [] { raise(SIGTERM); }}, {SIGINT, [] { raise(SIGINT); }},
      {SIGHUP, [] { raise(SIGHUP); }},   {SIGQUIT, [] { raise(SIGQUIT); }},
      {SIGABRT, [] { abort(); }},        {SIGSEGV, [] { raise(SIGSEGV); }},
      {SIGFPE, [] { raise(SIGFPE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.sig));
    GuardedChild child(c.body);
    int status = child.Wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), c.sig);
    EXPECT_EQ(Count(child.Output(), "<RESTORE>"), 1);
    EXPECT_TRUE(child.Canonical());
  }
}

TEST(SignalGuard, RestoringIsIdempotent) {
  GuardedChild child([] {
    signal_guard::RestoreNow();
    signal_guard::RestoreNow();
    raise(SIGTERM);  // already restored: nothing more is written
  });
  child.Wait();
  EXPECT_EQ(Count(child.Output(), "<RESTORE>"), 1);
}

TEST(SignalGuard, StopUndoesTheModesAndContinueAppliesThem) {
  GuardedChild child([] {
    raise(SIGTSTP);
    // Continued: the modes are back and the main loop hears of it.
    char c = 0;
    pollfd p{signal_guard::EventFd(), POLLIN, 0};
    if (poll(&p, 1, 2000) > 0) (void)!read(signal_guard::EventFd(), &c, 1);
    _exit(signal_guard::Active() && c == 'C' ? 0 : 1);
  });
  // Without WUNTRACED this would block, as a stopped child has not ended.
  int status = child.Wait(WUNTRACED);
  ASSERT_TRUE(WIFSTOPPED(status));
  // Reading this before SIGCONT leaves only the bytes written afterwards for the second check.
  EXPECT_EQ(child.Output(), "<RESTORE>");
  EXPECT_TRUE(child.Canonical());
  kill(child.pid(), SIGCONT);
  status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(child.Output(), "<APPLY>");
  EXPECT_FALSE(child.Canonical());
}

TEST(SignalGuard, InterruptsGoToAnOutsideProgram) {
  GuardedChild child([] {
    signal_guard::SetActive(false);
    signal_guard::SetOutsideProgram(true);
    raise(SIGINT);
    raise(SIGQUIT);
    signal_guard::SetOutsideProgram(false);
    // Reached only if neither signal killed the child.
    _exit(7);
  });
  int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(SignalGuard, ResizeIsReportedThroughThePipe) {
  GuardedChild child([] {
    // raise returns after a handler has run, so its byte is already waiting for the read.
    raise(SIGWINCH);
    char c = 0;
    _exit(read(signal_guard::EventFd(), &c, 1) == 1 && c == 'W' ? 0 : 1);
  });
  int status = child.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace platform::terminal
