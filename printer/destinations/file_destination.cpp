// Files and character devices as printers. Both are opened without waiting
// (a FIFO without a reader is not ready) and written without blocking: a
// device that takes nothing leaves the bytes with the printer port.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/host.h"
#include "printer/destinations/host_destinations.h"

namespace platform::printing {

std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string WriteSome(int fd, std::string_view bytes, size_t& taken, const std::string& what) {
  sigset_t pipe_only, old;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipe_only, &old);
  taken = 0;
  int error = 0;
  while (taken < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + taken, bytes.size() - taken);
    if (n > 0) {
      taken += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      if (n < 0 && errno != EAGAIN) error = errno;
      break;
    }
  }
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

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string CannotMakeIn(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (path.size() >= PATH_MAX || name.size() > NAME_MAX) return "file name too long";
  std::string dir = DirectoryOf(path);
  struct stat st;
  if (stat(dir.c_str(), &st) != 0)
    return errno == ENOENT ? "no directory " + dir : SystemError(dir);
  if (!S_ISDIR(st.st_mode)) return "not a directory: " + dir;
  if (access(dir.c_str(), W_OK | X_OK) != 0) return "cannot write in " + dir;
  return "";
}

bool StillNames(const std::string& path, const struct stat& st) {
  struct stat now;
  return stat(path.c_str(), &now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino;
}

namespace {

// A character device or a pipe; a plain file would be overwritten from
// its start, so it is refused as a device.
bool IsDevice(const struct stat& st) {
  return S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
}

class FdDestination : public PrinterDestination {
 public:
  FdDestination(const std::string& path, bool device) : path_(path), device_(device) {}
  ~FdDestination() override {
    if (fd_ >= 0) close(fd_);
  }

  std::string Unready() override { return device_ ? DeviceUnready() : FileUnready(); }

  // A file's job is kept whole or not at all: a job that fails (a full
  // disk) is cut off again, so the file keeps what it held before.
  std::string Open() override {
    failed_ = false;
    int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
    if (!device_) {
      std::string refused = LinkRefused();
      if (!refused.empty()) return "cannot print to " + path_ + ": " + refused;
      struct stat lst;
      bool link = lstat(path_.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
      flags |= O_APPEND | O_CREAT | (link ? 0 : O_NOFOLLOW);
    }
    fd_ = open(path_.c_str(), flags, 0666);
    if (fd_ < 0) {
      struct stat st;
      if (errno == ENXIO && stat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode))
        return "cannot print to " + path_ + ": nobody reads it";
      return SystemError("cannot open " + path_);
    }
    if (fstat(fd_, &st_) != 0) return SystemError("cannot open " + path_);
    if (device_ && !IsDevice(st_)) return "cannot print to " + path_ + ": not a device (use file:)";
    if (!device_ && S_ISDIR(st_.st_mode)) return "cannot print to " + path_ + ": a directory";
    start_ = st_.st_size;
    return "";
  }

  std::string Write(std::string_view bytes, size_t& taken) override {
    taken = 0;
    if (fd_ < 0) return "cannot write " + path_ + ": not open";
    std::string e = WriteSome(fd_, bytes, taken, "cannot write " + path_);
    if (!e.empty()) failed_ = true;
    return e;
  }

  std::string Close() override {
    if (fd_ < 0) return "";
    bool plain = S_ISREG(st_.st_mode);
    if (plain && failed_) (void)!ftruncate(fd_, start_);
    bool same = !plain || StillNames(path_, st_);
    int r = close(fd_);
    fd_ = -1;
    if (r != 0) {
      std::string e = SystemError("cannot finish " + path_);
      if (plain && same) (void)!truncate(path_.c_str(), start_);
      return e;
    }
    if (!same) return "cannot finish " + path_ + ": it was removed or replaced during the job";
    return "";
  }

  pollfd WaitOn() const override { return {fd_, POLLOUT, 0}; }

 private:
  // A symbolic link of another user is not followed: it could send the job
  // over a file of ours.
  std::string LinkRefused() const {
    struct stat lst;
    if (lstat(path_.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode) && lst.st_uid != geteuid())
      return "a link of another user";
    return "";
  }
  // The file can be written, or created in its directory.
  std::string FileUnready() const {
    std::string refused = LinkRefused();
    if (!refused.empty()) return refused;
    struct stat st;
    if (stat(path_.c_str(), &st) != 0) {
      if (errno == ENAMETOOLONG) return "file name too long";
      if (errno != ENOENT) return SystemError(path_);
      return CannotMakeIn(path_);
    }
    if (S_ISDIR(st.st_mode)) return "a directory, not a file";
    if (access(path_.c_str(), W_OK) != 0) return "cannot write " + path_;
    if (S_ISFIFO(st.st_mode)) return Opens("nobody reads " + path_);
    return "";
  }
  std::string DeviceUnready() const {
    struct stat st;
    if (stat(path_.c_str(), &st) != 0) {
      if (errno == ENAMETOOLONG) return "file name too long";
      return errno == ENOENT ? "no device " + path_ : SystemError(path_);
    }
    if (!IsDevice(st)) return "not a device: " + path_;
    return Opens(S_ISFIFO(st.st_mode) ? "nobody reads " + path_ : "");
  }
  // It opens for writing now (without waiting for a reader).
  std::string Opens(const std::string& no_reader) const {
    int fd = open(path_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
      close(fd);
      return "";
    }
    if (errno == ENXIO && !no_reader.empty()) return no_reader;
    return SystemError(path_);
  }

  std::string path_;
  bool device_;
  int fd_ = -1;
  struct stat st_ {};
  off_t start_ = 0;  // the file's length before the job
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<PrinterDestination> MakeFileDestination(const std::string& path) {
  return std::make_unique<FdDestination>(path, false);
}

std::unique_ptr<PrinterDestination> MakeDeviceDestination(const std::string& path) {
  return std::make_unique<FdDestination>(path, true);
}

}  // namespace platform::printing
