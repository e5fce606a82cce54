/*
 * Keeps ready-made copies of the terminal's settings and mode bytes in one static state, so that a
 * signal handler can give the terminal back without building anything. Install fills in the
 * descriptor and the pipe before it hooks the signals, SetBytes and SetProgramMode supply the
 * rest, and SetActive arms the restore. Until it is armed, RestoreNow returns at once and the stop
 * handler re-applies nothing.
 */
#include "platform/terminal/signal_guard.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/host/host.h"

namespace platform::terminal::signal_guard {

namespace {

// Every signal whose default action ends the process (SIGKILL aside, which
// cannot be caught), and the real-time signals, which end it too.
constexpr int kFatal[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE, SIGSEGV, SIGBUS,
    SIGILL,    SIGFPE,  SIGABRT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
    SIGPROF,   SIGXCPU, SIGXFSZ, SIGSYS,  SIGTRAP, SIGIO,   SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

template <class F>
void ForEachFatal(F f) {
  for (int sig : kFatal) f(sig);
  // SIGRTMIN and SIGRTMAX may be known only at run time, so they cannot sit in the constexpr
  // table.
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) f(sig);
}

constexpr size_t kMaxBytes = 512;

// Everything the handlers read; written only with signals blocked.
struct State {
  int fd = -1;
  termios shell{};
  termios program{};
  bool have_program = false;
  char restore[kMaxBytes];
  size_t restore_len = 0;
  char apply[kMaxBytes];
  size_t apply_len = 0;
  int pipe_read = -1, pipe_write = -1;
  bool installed = false;
};
State g;
volatile sig_atomic_t g_active = 0;
volatile sig_atomic_t g_outside = 0;

// The pipe is non-blocking, so a full one drops the byte instead of hanging the handler; errno is
// kept for the code that was interrupted.
void Notify(char c) {
  if (g.pipe_write >= 0) {
    int saved = errno;
    ssize_t ignored = write(g.pipe_write, &c, 1);
    (void)ignored;
    errno = saved;
  }
}

void OnFatal(int sig) {
  if (g_outside && (sig == SIGINT || sig == SIGQUIT)) return;
  RestoreNow();
  // The signal is blocked while its own handler runs, so raise alone would leave it pending. The
  // default action goes in before the unblocking, or this handler would be entered again.
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

void OnStop(int) {
  int saved = errno;
  // Read before RestoreNow, which clears the flag.
  bool was = g_active;
  RestoreNow();
  // SIGSTOP cannot be caught: execution halts here and goes on after SIGCONT.
  raise(SIGSTOP);
  // Continued: take the terminal again if it was ours.
  if (was && g.fd >= 0) {
    if (g.have_program) tcsetattr(g.fd, TCSADRAIN, &g.program);
    WriteAll(g.fd, std::string_view(g.apply, g.apply_len));
    g_active = 1;
  }
  errno = saved;
}

void OnContinue(int) { Notify('C'); }
void OnResize(int) { Notify('W'); }

void Handle(int sig, void (*handler)(int)) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(sig, &sa, nullptr);
}

// Holds back signals for a scope, so no handler sees a half-copied state; the destructor puts back
// the previous mask, not an empty one.
class Blocked {
 public:
  Blocked() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &old_);
  }
  ~Blocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

}  // namespace

void Install(int fd, const termios& shell) {
  {
    Blocked b;
    g.fd = fd;
    g.shell = shell;
    if (g.pipe_read < 0) {
      int p[2];
      if (pipe2(p, O_NONBLOCK | O_CLOEXEC) == 0) g.pipe_read = p[0], g.pipe_write = p[1];
    }
    g.installed = true;
  }
  ForEachFatal([](int sig) { Handle(sig, OnFatal); });
  Handle(SIGTSTP, OnStop);
  Handle(SIGCONT, OnContinue);
  Handle(SIGWINCH, OnResize);
}

void Uninstall() {
  if (!g.installed) return;
  ForEachFatal([](int sig) { signal(sig, SIG_DFL); });
  signal(SIGTSTP, SIG_DFL);
  signal(SIGCONT, SIG_DFL);
  signal(SIGWINCH, SIG_DFL);
  g.installed = false;
}

void SetBytes(std::string_view restore, std::string_view apply) {
  Blocked b;
  // Longer input is cut: 600 bytes would keep the first 512.
  g.restore_len = std::min(restore.size(), kMaxBytes);
  std::memcpy(g.restore, restore.data(), g.restore_len);
  g.apply_len = std::min(apply.size(), kMaxBytes);
  std::memcpy(g.apply, apply.data(), g.apply_len);
}

void SetProgramMode(const termios& program) {
  Blocked b;
  g.program = program;
  g.have_program = true;
}

void SetActive(bool active) { g_active = active ? 1 : 0; }
bool Active() { return g_active != 0; }
void SetOutsideProgram(bool running) { g_outside = running ? 1 : 0; }

void RestoreNow() {
  if (!g_active || g.fd < 0) return;
  // Cleared before the writes, so a second signal arriving during them does not restore again.
  g_active = 0;
  int saved = errno;
  WriteAll(g.fd, std::string_view(g.restore, g.restore_len));
  tcsetattr(g.fd, TCSADRAIN, &g.shell);
  errno = saved;
}

int EventFd() { return g.pipe_read; }

}  // namespace platform::terminal::signal_guard
