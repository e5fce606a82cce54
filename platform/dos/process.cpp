// Program starts: this process is replaced by the started program file. The
// hand-over block travels in a private file (mode 0600) in the temporary
// directory whose path is in the environment; the started program reads it
// once and removes it.
#include "platform/dos/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host.h"
#include "platform/settings.h"

namespace platform {
namespace {

constexpr const char* kFilePrefix = "velk-handover-";
constexpr size_t kMaxFile = 8 << 20;

std::string& StartDirectory() {
  static std::string dir;
  return dir;
}

std::string TempDir() {
  const char* t = std::getenv(settings::kTempDir);
  std::string d = t && *t ? t : "/tmp";
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  return d;
}

}  // namespace

void SetStartDirectory(const std::string& host_dir) { StartDirectory() = host_dir; }

HandOverBlock ReceivedHandOver() {
  const char* v = std::getenv(settings::kHandOverFile);
  std::string path = v ? v : "";
  unsetenv(settings::kHandOverFile);
  // Only a file of our own making is read (and removed): ours by name, place,
  // owner and kind, never through a link.
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || path.substr(0, slash) != TempDir() ||
      path.compare(slash + 1, std::strlen(kFilePrefix), kFilePrefix) != 0)
    return {};
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat st;
  std::string text;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid() &&
      static_cast<size_t>(st.st_size) <= kMaxFile) {
    unlink(path.c_str());
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0 && text.size() <= kMaxFile) text.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return DecodeHandOver(text);
}

void ExecProgram(const std::string& host_path, const HandOverBlock& block) {
  std::string tmpl = TempDir() + "/" + kFilePrefix + "XXXXXX";
  int fd = mkstemp(tmpl.data());
  bool written = false;
  if (fd >= 0) {
    int e = WriteAll(fd, EncodeHandOver(block));
    written = e == 0;
    close(fd);
    if (e) errno = e;
  }
  if (written) {
    setenv(settings::kHandOverFile, tmpl.c_str(), 1);
  } else {
    if (fd >= 0) unlink(tmpl.c_str());
    std::fprintf(stderr, "Cannot hand over to %s: %s\n", host_path.c_str(), std::strerror(errno));
    std::exit(1);
  }
  if (!StartDirectory().empty() && chdir(StartDirectory().c_str()) != 0) {
    // The program then starts in the directory this one was started in.
  }
  char* argv[] = {const_cast<char*>(host_path.c_str()), nullptr};
  execv(host_path.c_str(), argv);
  int e = errno;
  unlink(tmpl.c_str());
  unsetenv(settings::kHandOverFile);
  std::fprintf(stderr, "Cannot start %s: %s\n", host_path.c_str(), std::strerror(e));
  std::exit(1);
}

}  // namespace platform
