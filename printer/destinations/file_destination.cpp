// Files and character devices as printers.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/host.h"
#include "printer/destinations/host_destinations.h"

namespace platform::printing {

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string WriteAllBytes(int fd, std::string_view bytes, const std::string& what) {
  sigset_t pipe_only, old;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipe_only, &old);
  int error = WriteAll(fd, bytes);
  // A SIGPIPE raised here is spent before the old mask comes back.
  sigset_t pending;
  if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE)) {
    timespec now{};
    sigtimedwait(&pipe_only, nullptr, &now);
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
  if (error == 0) return "";
  errno = error;
  return SystemError(what);
}

namespace {

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

class FdDestination : public PrinterDestination {
 public:
  FdDestination(const std::string& path, bool device) : path_(path), device_(device) {}
  ~FdDestination() override {
    if (fd_ >= 0) close(fd_);
  }

  bool Ready() override { return device_ ? DeviceOpens() : FileWritable(); }

  std::string Open() override {
    int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (device_ ? 0 : O_APPEND | O_CREAT);
    fd_ = open(path_.c_str(), flags, 0666);
    if (fd_ < 0) return SystemError("cannot open " + path_);
    if (device_ && !IsDevice(fd_)) return "cannot print to " + path_ + ": not a device (use file:)";
    return "";
  }

  std::string Write(std::string_view bytes) override {
    if (fd_ < 0) return "cannot write " + path_ + ": not open";
    return WriteAllBytes(fd_, bytes, "cannot write " + path_);
  }

  std::string Close() override {
    if (fd_ < 0) return "";
    int r = close(fd_);
    fd_ = -1;
    return r != 0 ? SystemError("cannot finish " + path_) : "";
  }

 private:
  // The file can be written, or created in its directory.
  bool FileWritable() const {
    struct stat st;
    if (stat(path_.c_str(), &st) == 0)
      return !S_ISDIR(st.st_mode) && access(path_.c_str(), W_OK) == 0;
    if (errno != ENOENT) return false;
    std::string dir = DirectoryOf(path_);
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           access(dir.c_str(), W_OK | X_OK) == 0;
  }
  // The device opens for writing now (without waiting for a reader).
  bool DeviceOpens() const {
    int fd = open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    bool device = IsDevice(fd);
    close(fd);
    return device;
  }
  // A character device or a pipe; a plain file would be overwritten from
  // its start, so it is refused.
  static bool IsDevice(int fd) {
    struct stat st;
    return fstat(fd, &st) == 0 &&
           (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
  }

  std::string path_;
  bool device_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<PrinterDestination> MakeFileDestination(const std::string& path) {
  return std::make_unique<FdDestination>(path, false);
}

std::unique_ptr<PrinterDestination> MakeDeviceDestination(const std::string& path) {
  return std::make_unique<FdDestination>(path, true);
}

}  // namespace platform::printing
