// The real viewer on a pseudo-terminal, ended by each signal whose default
// action ends a process: every time the terminal gets its modes back, the
// alternate screen is left, mouse reporting is off and the cursor shows, and
// the signal still ends the program.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// The last state each DEC private mode ("ESC [ ? n h" / "l") was set to.
std::map<int, bool> PrivateModes(const std::string& out) {
  std::map<int, bool> modes;
  for (size_t i = out.find("\x1b[?"); i != std::string::npos; i = out.find("\x1b[?", i + 1)) {
    size_t j = i + 3;
    std::vector<int> numbers(1, 0);
    while (j < out.size() && (std::isdigit(static_cast<unsigned char>(out[j])) || out[j] == ';')) {
      if (out[j] == ';')
        numbers.push_back(0);
      else
        numbers.back() = numbers.back() * 10 + (out[j] - '0');
      ++j;
    }
    if (j < out.size() && (out[j] == 'h' || out[j] == 'l'))
      for (int n : numbers) modes[n] = out[j] == 'h';
  }
  return modes;
}

// velk started on a file in a pseudo-terminal of 80 x 25 with a shell's
// modes; it execs the viewer in its place, so the process is the viewer's.
class ViewerOnPty {
 public:
  explicit ViewerOnPty(const testsupport::TempDir& dir) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &ws) != 0) return;
    tcgetattr(slave, &shell_);
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      for (int fd = 0; fd < 3; ++fd) dup2(slave, fd);
      if (slave > 2) close(slave);
      rlimit no_core{0, 0};
      setrlimit(RLIMIT_CORE, &no_core);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      setenv("VELK_HOME", (dir.path() / "home").c_str(), 1);
      setenv("VELK_KITTY_KEYBOARD", "0", 1);
      execl(VELK_BIN, VELK_BIN, "notes.txt", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(slave);
  }
  ~ViewerOnPty() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  bool ReadUntil(const std::string& text) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (output_.find(text) == std::string::npos)
      if (std::chrono::steady_clock::now() > end || !ReadSome(200)) return false;
    return true;
  }
  // Sends sig and reads the rest of the output; the exit status.
  int EndWith(int sig) {
    kill(pid_, sig);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    while (ReadSome(100)) {
    }
    return status;
  }
  termios Now() const {
    termios t{};
    tcgetattr(master_, &t);
    return t;
  }
  const termios& shell() const { return shell_; }
  const std::string& output() const { return output_; }

 private:
  // False at the end of the output (the program and its terminal are gone).
  bool ReadSome(int timeout_ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeout_ms) <= 0) return true;
    char buf[4096];
    ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    output_.append(buf, static_cast<size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  termios shell_{};
  std::string output_;
};

TEST(TerminalModes, PrivateModesAreReadInOrder) {
  auto m = PrivateModes("\x1b[?1049h\x1b[?1000;1006h\x1b[?25l x \x1b[?1000l\x1b[?25h");
  EXPECT_TRUE(m[1049]);
  EXPECT_FALSE(m[1000]);
  EXPECT_TRUE(m[1006]);
  EXPECT_TRUE(m[25]);
}

TEST(EverySignal, EachTerminatingSignalGivesTheTerminalBack) {
  testsupport::TempDir dir;
  dir.Write("notes.txt", "THE VIEWER SHOWS THIS\r\nsecond line\r\n");
  std::vector<int> signals = {SIGINT,  SIGTERM,   SIGHUP,  SIGQUIT,   SIGPIPE,  SIGSEGV,
                              SIGBUS,  SIGILL,    SIGFPE,  SIGABRT,   SIGUSR1,  SIGUSR2,
                              SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,   SIGXFSZ,  SIGSYS,
                              SIGTRAP, SIGIO,     SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMAX};
  for (int sig : signals) {
    SCOPED_TRACE(std::to_string(sig) + " " + strsignal(sig));
    ViewerOnPty v(dir);
    ASSERT_TRUE(v.ReadUntil("THE VIEWER SHOWS THIS")) << v.output();
    std::map<int, bool> before = PrivateModes(v.output());
    ASSERT_TRUE(before[1049]) << "the alternate screen was never entered";
    ASSERT_TRUE(before[1000] || before[1002]) << "mouse reporting was never on";
    int status = v.EndWith(sig);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    std::map<int, bool> after = PrivateModes(v.output());
    EXPECT_FALSE(after[1049]) << "still on the alternate screen";
    for (int mouse : {9, 1000, 1002, 1003, 1006, 1015})
      EXPECT_FALSE(after[mouse]) << "mouse mode " << mouse;
    EXPECT_TRUE(after.count(25) == 0 || after[25]) << "the cursor stays hidden";
    termios now = v.Now();
    const termios& shell = v.shell();
    EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG | IEXTEN),
              shell.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
    EXPECT_EQ(now.c_iflag & (ICRNL | IXON), shell.c_iflag & (ICRNL | IXON));
    EXPECT_EQ(now.c_oflag & OPOST, shell.c_oflag & OPOST);
  }
}

}  // namespace
