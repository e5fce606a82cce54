// A host program that a printer destination hands its job to (the spooler's
// client, the PDF renderer), run directly with no shell and no terminal.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "printer/destinations/host_destinations.h"

extern char** environ;

namespace platform::printing {

namespace {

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

std::string RunPrintProgram(const std::string& path, std::vector<std::string> args, int in_fd,
                            int out_fd, const std::string& name) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int err_pipe[2];
  if (pipe2(err_pipe, O_CLOEXEC) != 0) return SystemError("cannot run " + name);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  Redirect(fa, in_fd, 0, O_RDONLY);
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
  std::string said;
  char buf[512];
  for (;;) {
    ssize_t n = read(err_pipe[0], buf, sizeof buf);
    if (n > 0 && said.size() < 4096) said.append(buf, static_cast<size_t>(n));
    if (n == 0 || (n < 0 && errno != EINTR)) break;
  }
  close(err_pipe[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  std::string why = FirstLine(said);
  if (!why.empty()) return why;
  if (WIFSIGNALED(status)) return name + " was ended by signal " + std::to_string(WTERMSIG(status));
  return name + " ended with status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace platform::printing
