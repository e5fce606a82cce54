// Program starts: this process is replaced by the started program file. The
// hand-over block travels in a private file (mode 0600) in the temporary
// directory whose path is in the environment; the started program reads it
// once and removes it. A program that is not one of the suite gets no file,
// and a start that fails takes its file away.
#include "platform/dos/process.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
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

// $TMPDIR when it names a directory, else /tmp: a TMPDIR that is gone must not
// stop a program start. Starter and reader agree on it.
std::string TempDir() {
  const char* t = std::getenv(settings::kTempDir);
  std::string d = t && *t ? t : "/tmp";
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  struct stat st;
  if (stat(d.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) d = "/tmp";
  return d;
}

// Whether a program file is one of the suite's, which read the hand-over file
// at their start. The suite's programs are built into one directory: a file
// there (links followed) is one; a script or host tool elsewhere is not, and
// would leave the file behind.
bool ReadsHandOver(const std::string& host_path) {
  char self[PATH_MAX], target[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0 || !realpath(host_path.c_str(), target)) return false;
  std::string own(self, static_cast<size_t>(n)), started(target);
  return own.substr(0, own.rfind('/')) == started.substr(0, started.rfind('/'));
}

}  // namespace

void SetStartDirectory(const std::string& host_dir) { StartDirectory() = host_dir; }

HandOverBlock ReceivedHandOver() {
  const char* v = std::getenv(settings::kHandOverFile);
  std::string path = v ? v : "";
  unsetenv(settings::kHandOverFile);
  // Only a file of our own making is read (and removed): ours by name, place,
  // owner, kind, mode and link count, never through a link.
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || path.substr(0, slash) != TempDir() ||
      path.compare(slash + 1, std::strlen(kFilePrefix), kFilePrefix) != 0)
    return {};
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat st;
  std::string text;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid() &&
      (st.st_mode & 07777) == 0600 && st.st_nlink == 1 && static_cast<size_t>(st.st_size) <= kMaxFile) {
    unlink(path.c_str());
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0 && text.size() <= kMaxFile) text.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return DecodeHandOver(text);
}

void ExecProgram(const std::string& host_path, const HandOverBlock& block) {
  std::string tmpl;
  unsetenv(settings::kHandOverFile);
  if (ReadsHandOver(host_path)) {
    tmpl = TempDir() + "/" + kFilePrefix + "XXXXXX";
    int fd = mkstemp(tmpl.data());
    int e = fd < 0 ? errno : WriteAll(fd, EncodeHandOver(block));
    if (fd >= 0) close(fd);
    if (e) {
      if (fd >= 0) unlink(tmpl.c_str());
      std::fprintf(stderr, "Cannot write the hand-over file in %s: %s\n", TempDir().c_str(), std::strerror(e));
      std::exit(1);
    }
    setenv(settings::kHandOverFile, tmpl.c_str(), 1);
  }
  if (!StartDirectory().empty() && chdir(StartDirectory().c_str()) != 0) {
    // The program then starts in the directory this one was started in.
  }
  char* argv[] = {const_cast<char*>(host_path.c_str()), nullptr};
  execv(host_path.c_str(), argv);
  int e = errno;
  if (!tmpl.empty()) unlink(tmpl.c_str());
  unsetenv(settings::kHandOverFile);
  std::fprintf(stderr, "Cannot start %s: %s\n", host_path.c_str(), std::strerror(e));
  std::exit(1);
}

}  // namespace platform
