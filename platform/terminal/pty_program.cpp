/*
 * Runs a command as a child process on a freshly opened pseudo-terminal and tells how it ended.
 * StartOnPty builds the arguments and environment, forks, and hands the caller the master side and
 * a process descriptor in a PtyProgram. EndOfPtyProgram reaps the child and ClosePtyProgram closes
 * the two descriptors; neither does the other's work, so a caller needs both.
 */
#include "platform/terminal/pty_program.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace platform::terminal {

namespace {

bool IsUtf8Locale(const char* name) {
  if (!name) return false;
  std::string n = name;
  for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return n.find("utf-8") != std::string::npos || n.find("utf8") != std::string::npos;
}

// The program's environment: ours, with the terminal's type, without sizes
// that would override the terminal's own, and with a UTF-8 character type.
std::vector<std::string> ProgramEnvironment() {
  // An empty variable counts as unset, and the first one set decides: with LC_ALL=C and
  // LANG=de_DE.UTF-8, C wins, so LC_ALL is replaced below.
  auto locale_var = [](const char* name) {
    const char* v = getenv(name);
    return v && *v ? v : nullptr;
  };
  const char* ctype = locale_var("LC_ALL");
  if (!ctype) ctype = locale_var("LC_CTYPE");
  if (!ctype) ctype = locale_var("LANG");
  bool utf8 = IsUtf8Locale(ctype);
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    std::string v = *e;
    std::string name = v.substr(0, v.find('='));
    if (name == "TERM" || name == "COLUMNS" || name == "LINES" || name == "TERMCAP" ||
        (!utf8 && name == "LC_ALL"))
      continue;
    env.push_back(v);
  }
  env.push_back("TERM=xterm-256color");
  if (!utf8) env.push_back("LC_ALL=C.UTF-8");
  return env;
}

// The pointers lead into v's own strings, so v must outlive the result and stay unchanged; execve
// needs the closing null.
std::vector<char*> Pointers(std::vector<std::string>& v) {
  std::vector<char*> p;
  for (std::string& s : v) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

}  // namespace

PtyProgram StartOnPty(const HostCommand& command, int rows, int cols) {
  PtyProgram p;
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows), ws.ws_col = static_cast<unsigned short>(cols);
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
    p.no_pty = true;
    return p;
  }
  // Everything is prepared before the fork: the child only calls what is
  // safe between fork and exec.
  std::vector<std::string> args = command.args;
  args.insert(args.begin(), command.program);
  std::vector<std::string> env = ProgramEnvironment();
  std::vector<char*> argv = Pointers(args), envp = Pointers(env);
  pid_t pid = fork();
  if (pid == 0) {
    // TIOCSCTTY needs a session leader without a controlling terminal, which setsid makes of the
    // child.
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0), dup2(slave, 1), dup2(slave, 2);
    // Nothing of ours stays open in the program.
    long max = sysconf(_SC_OPEN_MAX);
    for (int fd = 3; fd < (max > 0 && max < 65536 ? max : 1024); ++fd) close(fd);
    // A directory or program that cannot be used shows only later, as exit status 127: the fork
    // went well, so the caller still gets a pid.
    if (chdir(command.dir.c_str()) != 0) _exit(127);
    execve(command.program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  // Were this copy kept open, the master would never report that the last user of the terminal
  // side is gone.
  close(slave);
  if (pid < 0) {
    close(master);
    return p;
  }
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  // A program started later would otherwise inherit the master and put off the hang-up that
  // closing it brings.
  fcntl(master, F_SETFD, FD_CLOEXEC);
  p.pid = pid;
  p.master = master;
#ifdef SYS_pidfd_open
  p.exit_fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (p.exit_fd >= 0) fcntl(p.exit_fd, F_SETFD, FD_CLOEXEC);
#endif
  return p;
}

std::optional<int> EndOfPtyProgram(PtyProgram& p, bool block) {
  int status = 0;
  pid_t got;
  while ((got = waitpid(p.pid, &status, block ? 0 : WNOHANG)) < 0 && errno == EINTR) {
  }
  if (got == 0) return std::nullopt;
  // The child is reaped and its number may be reused. Check pid before another call: waitpid with
  // -1 would take any child.
  p.pid = -1;
  if (got < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // SIGKILL, signal 9, gives 137.
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

void ClosePtyProgram(PtyProgram& p) {
  if (p.exit_fd >= 0) close(p.exit_fd), p.exit_fd = -1;
  if (p.master >= 0) close(p.master), p.master = -1;
}

}  // namespace platform::terminal
