// The system's print spooler as a printer: each job is collected in a private
// temporary file and handed to the lp client as one raw job when it ends.
// lp runs directly (no shell), with no terminal: its messages are read back.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/host.h"
#include "platform/printing/host_destinations.h"
#include "platform/settings.h"

extern char** environ;

namespace platform::printing {

namespace {

constexpr const char* kClient = "lp";

std::string FindClient() { return FindOnPath(kClient); }

// The first line of what the client said, without its line end.
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// Runs the client on the job file and waits; "" or its complaint.
std::string RunClient(const std::string& client, const std::string& queue, const std::string& file) {
  std::vector<std::string> args = {kClient, "-o", "raw"};
  // Queue q1 gives lp -o raw -d q1 FILE; an empty queue leaves out -d, so lp picks its default.
  if (!queue.empty()) args.insert(args.end(), {"-d", queue});
  args.push_back(file);
  std::vector<char*> argv;
  // argv points into the strings of args, so args must not change or go away before the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int err_pipe[2];
  if (pipe2(err_pipe, O_CLOEXEC) != 0) return SystemError("cannot run lp");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  // The copy on descriptor 2 does not inherit close-on-exec, so it is the one pipe end that lives
  // on in lp.
  posix_spawn_file_actions_adddup2(&fa, err_pipe[1], 2);
  pid_t pid = 0;
  int r = posix_spawn(&pid, client.c_str(), &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  // The parent's write end has to go, or the read loop below would never see end of file.
  close(err_pipe[1]);
  if (r != 0) {
    close(err_pipe[0]);
    // posix_spawn returns its error number instead of setting errno, which SystemError reads; set
    // after close, which may change errno.
    errno = r;
    return SystemError("cannot run " + client);
  }
  std::string said;
  char buf[512];
  for (;;) {
    ssize_t n = read(err_pipe[0], buf, sizeof buf);
    // Past 4096 bytes the output is still read but dropped, so lp cannot block on a full pipe.
    if (n > 0 && said.size() < 4096) said.append(buf, static_cast<size_t>(n));
    if (n == 0 || (n < 0 && errno != EINTR)) break;
  }
  close(err_pipe[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
  // The signal or exit status is told only when lp itself said nothing.
  std::string why = FirstLine(said);
  if (!why.empty()) return why;
  if (WIFSIGNALED(status)) return "lp was ended by signal " + std::to_string(WTERMSIG(status));
  return "lp ended with status " + std::to_string(WEXITSTATUS(status));
}

// Open makes the job file, Write adds to it, Close hands it to lp and removes it. path_ names the
// file still to be removed, and fd_ is -1 when none is open.
class SpoolerDestination : public PrinterDestination {
 public:
  explicit SpoolerDestination(const std::string& queue) : queue_(queue) {}
  ~SpoolerDestination() override { Discard(); }

  bool Ready() override { return !FindClient().empty(); }

  std::string Open() override {
    const char* t = std::getenv(settings::kTempDir);
    path_ = std::string(t && *t ? t : "/tmp") + "/velk-print-XXXXXX";
    fd_ = mkostemp(path_.data(), O_CLOEXEC);  // mode 0600
    if (fd_ < 0) {
      std::string e = SystemError("cannot make the print job file " + path_);
      // No file was made, so Discard must have no name to unlink.
      path_.clear();
      return e;
    }
    return "";
  }

  std::string Write(std::string_view bytes) override {
    if (fd_ < 0) return "the print job file is not open";
    return WriteAllBytes(fd_, bytes, "cannot write the print job file " + path_);
  }

  std::string Close() override {
    if (fd_ < 0) return "";
    // Closed before lp starts, because a late write error can show up here and would mean a short
    // job.
    std::string error = close(fd_) != 0 ? SystemError("cannot finish the print job file") : "";
    fd_ = -1;
    if (error.empty()) {
      std::string client = FindClient();
      error = client.empty() ? "lp is not installed" : RunClient(client, queue_, path_);
    }
    // Comes after lp has exited, since lp opens the file by name; a failed job is removed as well.
    Discard();
    return error;
  }

 private:
  void Discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!path_.empty()) unlink(path_.c_str());
    path_.clear();
  }

  std::string queue_;
  std::string path_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<PrinterDestination> MakeSpoolerDestination(const std::string& queue) {
  return std::make_unique<SpoolerDestination>(queue);
}

}  // namespace platform::printing
