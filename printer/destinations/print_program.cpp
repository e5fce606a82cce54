// A host program that a printer destination hands its job to (the spooler's
// client, the PDF renderer), run directly with no shell and no terminal,
// watched without waiting so that the program that prints reads its keys.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "printer/destinations/host_destinations.h"

extern char** environ;

namespace platform::printing {

namespace {

// What is kept of a program's messages.
constexpr size_t kSaidMax = 4096;

// The first line of what the program said, without its line end.
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

void Redirect(posix_spawn_file_actions_t& fa, int fd, int to, int mode) {
  if (fd >= 0)
    posix_spawn_file_actions_adddup2(&fa, fd, to);
  else
    posix_spawn_file_actions_addopen(&fa, to, "/dev/null", mode, 0);
}

}  // namespace

std::string PrintProgram::Start(const std::string& path, std::vector<std::string> args, int in_fd,
                                int out_fd, const std::string& name) {
  Stop();
  name_ = name;
  said_.clear();
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int err_pipe[2];
  if (pipe2(err_pipe, O_CLOEXEC) != 0) return SystemError("cannot run " + name);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  Redirect(fa, in_fd, 0, O_RDONLY);
  if (out_fd == -2)
    posix_spawn_file_actions_adddup2(&fa, err_pipe[1], 1);
  else
    Redirect(fa, out_fd, 1, O_WRONLY);
  posix_spawn_file_actions_adddup2(&fa, err_pipe[1], 2);
  pid_t pid = 0;
  int r = posix_spawn(&pid, path.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  close(err_pipe[1]);
  if (r != 0) {
    close(err_pipe[0]);
    errno = r;
    return SystemError("cannot run " + path);
  }
  pid_ = pid;
  fd_ = err_pipe[0];
  fcntl(fd_, F_SETFL, O_NONBLOCK);
#ifdef SYS_pidfd_open
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#endif
  return "";
}

void PrintProgram::Drain() {
  char buf[512];
  while (fd_ >= 0) {
    ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0) {
      if (said_.size() < kSaidMax) said_.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return;
    close(fd_);  // the end of its output, or an error
    fd_ = -1;
  }
}

bool PrintProgram::Ended(std::string& result) {
  result.clear();
  if (pid_ <= 0) return true;
  Drain();
  int status = 0;
  pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == 0 || (r < 0 && errno == EINTR)) return false;
  pid_ = -1;
  Drain();
  Release();
  if (r > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  result = FirstLine(said_);
  if (!result.empty()) return true;
  if (r < 0)
    result = SystemError(name_);
  else if (WIFSIGNALED(status))
    result = name_ + " was ended by signal " + std::to_string(WTERMSIG(status));
  else
    result = name_ + " ended with status " + std::to_string(WEXITSTATUS(status));
  return true;
}

void PrintProgram::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    kill(pid_, SIGCONT);  // a stopped program takes its SIGTERM now
    // A moment to go; then it is killed.
    for (int i = 0; i < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) poll(nullptr, 0, 5);
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    pid_ = -1;
  }
  Release();
}

void PrintProgram::Release() {
  if (fd_ >= 0) close(fd_);
  if (pidfd_ >= 0) close(pidfd_);
  fd_ = pidfd_ = -1;
}

std::string RunBriefly(const std::string& path, std::vector<std::string> args, int timeout_ms,
                       std::string& said) {
  PrintProgram p;
  std::string name = args.empty() ? path : args[0];
  std::string e = p.Start(path, std::move(args), -1, -2, name);
  if (!e.empty()) return e;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string result;
  while (!p.Ended(result)) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now())
                    .count();
    if (left <= 0) {
      said = p.Said();
      p.Stop();
      return name + " did not answer";
    }
    pollfd f{p.Fd(), POLLIN, 0};
    poll(&f, f.fd >= 0 ? 1 : 0, static_cast<int>(std::min<long>(left, 20)));
  }
  said = p.Said();
  return result;
}

}  // namespace platform::printing
