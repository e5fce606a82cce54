/*
 * Runs a child process between Suspend and Resume; Resume is reached even when fork fails.
 */
#include "platform/machine/backend.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int Backend::RunCommand(const HostCommand& command) {
  std::vector<std::string> args = command.args;
  args.insert(args.begin(), command.program);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Suspend();
  pid_t pid = fork();
  if (pid == 0) {
    // _exit keeps the child from running the parent's exit handlers or flushing its copied
    // buffers.
    if (chdir(command.dir.c_str()) != 0) _exit(127);
    execv(command.program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  if (pid > 0) {
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  Resume();
  if (pid < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child killed by signal 9 gives 137.
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace platform
