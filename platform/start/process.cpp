// Program starts: this process is replaced by the started program file. The
// hand-over block travels in a sealed memory file left open across the start,
// its descriptor named in the environment; the started program reads it once
// and closes it. No directory changes, so directory listings stay valid. The
// screen, when one is carried, travels beside it in a second such file. Where
// memory files are not to be had, a private file (mode 0600) in the temporary
// directory stands in, its path in the environment, removed by the reader. A
// program that is not one of the suite gets no file, and a start that fails
// takes its files away.
#include "platform/start/process.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/settings.h"
#include "platform/start/suite_programs.h"

namespace platform {
namespace {

// A private file for the started program: its name's prefix, and the
// environment variable that names it.
struct PrivateFile {
  const char* prefix;
  const char* variable;
};
constexpr PrivateFile kHandOverFile{"velk-handover-", settings::kHandOverFile};
constexpr PrivateFile kScreenFile{"velk-screen-", settings::kScreenFile};
constexpr size_t kMaxFile = 8 << 20;

std::string& StartDirectory() {
  static std::string dir;
  return dir;
}

// Starter and reader agree on the directory of the private files.
std::string TempDir() { return TempDirectory(); }

}  // namespace

void SetStartDirectory(const std::string& host_dir) { StartDirectory() = host_dir; }

void EnterStartDirectory() {
  if (!StartDirectory().empty() && chdir(StartDirectory().c_str()) != 0) {
    // The program then starts in the directory this one was started in.
  }
}

namespace {

// The memory file's form in the environment: "fd:" and the descriptor.
constexpr std::string_view kMemoryFile = "fd:";
// A memory file of ours is sealed against every change once written.
constexpr int kSeals = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

// The bytes of a memory file, "" when the descriptor is not one of ours: only
// a memory file carries seals, and ours carries all of them. Ours is closed;
// any other descriptor is left alone.
std::string TakeMemoryFile(std::string_view number) {
  int fd = -1;
  const char* end = number.data() + number.size();
  auto [stop, e] = std::from_chars(number.data(), end, fd);
  struct stat st;
  if (e != std::errc() || stop != end || fd <= 2 || fcntl(fd, F_GET_SEALS) != kSeals ||
      fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kMaxFile)
    return {};
  std::string text(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  for (ssize_t n; got < text.size(); got += static_cast<size_t>(n))
    if ((n = pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(got))) <= 0) break;
  close(fd);
  text.resize(got);
  return text;
}

// The bytes of the private file the environment names, which is then
// removed (a memory file is closed); "" when there is none of ours. Only a
// file of our own making is read: ours by name, place, owner, kind, mode and
// link count, never through a link.
std::string TakePrivateFile(const PrivateFile& f) {
  const char* v = std::getenv(f.variable);
  std::string path = v ? v : "";
  unsetenv(f.variable);
  if (path.rfind(kMemoryFile, 0) == 0)
    return TakeMemoryFile(std::string_view(path).substr(kMemoryFile.size()));
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos || path.substr(0, slash) != TempDir() ||
      path.compare(slash + 1, std::strlen(f.prefix), f.prefix) != 0)
    return {};
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat st;
  std::string text;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid() &&
      (st.st_mode & 07777) == 0600 && st.st_nlink == 1 &&
      static_cast<size_t>(st.st_size) <= kMaxFile) {
    unlink(path.c_str());
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0 && text.size() <= kMaxFile)
      text.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return text;
}

// Writes bytes into a new sealed memory file, left open for the started
// program, and names it in the environment; false when there is none to be
// had.
bool PutMemoryFile(const PrivateFile& f, std::string_view bytes) {
  int fd = MemoryFile(f.prefix, MFD_ALLOW_SEALING);
  if (fd >= 0 && fd <= 2) {
    // Never in the place of a standard stream this program had closed.
    int moved = fcntl(fd, F_DUPFD, 3);
    close(fd);
    fd = moved;
  }
  if (fd < 0) return false;
  if (WriteAll(fd, bytes) != 0 || fcntl(fd, F_ADD_SEALS, kSeals) != 0) {
    close(fd);
    return false;
  }
  setenv(f.variable, (std::string(kMemoryFile) + std::to_string(fd)).c_str(), 1);
  return true;
}

// Writes bytes into a new private file and names it in the environment: its
// path, or "" with errno set.
std::string PutPrivateFile(const PrivateFile& f, std::string_view bytes) {
  std::string path = TempDir() + "/" + f.prefix + "XXXXXX";
  int fd = mkstemp(path.data());
  int e = fd < 0 ? errno : WriteAll(fd, bytes);
  if (fd >= 0) close(fd);
  if (e) {
    if (fd >= 0) unlink(path.c_str());
    errno = e;
    return "";
  }
  setenv(f.variable, path.c_str(), 1);
  return path;
}

// A start that cannot go on: its files go, the caller cleans up, the message.
[[noreturn]] void FailStart(const std::vector<std::string>& files, const StartOptions& options,
                            const std::string& message) {
  for (const std::string& f : files) unlink(f.c_str());
  unsetenv(settings::kHandOverFile);
  unsetenv(settings::kScreenFile);
  if (options.give_back) options.give_back();
  std::fprintf(stderr, "%s\n", Visible(message).c_str());
  std::exit(1);
}

}  // namespace

HandOverBlock ReceivedHandOver() { return DecodeHandOver(TakePrivateFile(kHandOverFile)); }

std::string ReceivedScreen() { return TakePrivateFile(kScreenFile); }

void ExecProgram(const std::string& host_path, const HandOverBlock& block,
                 const StartOptions& options) {
  std::vector<std::string> files;
  unsetenv(settings::kHandOverFile);
  unsetenv(settings::kScreenFile);
  if (!IsSuiteProgram(host_path)) {
    // Not one of the suite: it cannot take the screen over.
    if (!options.screen.empty() && options.give_back) options.give_back();
  } else {
    for (auto [file, bytes] : {std::pair{kHandOverFile, EncodeHandOver(block)},
                               std::pair{kScreenFile, options.screen}}) {
      if (bytes.empty() || PutMemoryFile(file, bytes)) continue;
      std::string path = PutPrivateFile(file, bytes);
      if (path.empty())
        FailStart(files, options,
                  "Cannot write the hand-over file in " + TempDir() + ": " + std::strerror(errno));
      files.push_back(path);
    }
  }
  EnterStartDirectory();
  char* argv[] = {const_cast<char*>(host_path.c_str()), nullptr};
  execv(host_path.c_str(), argv);
  FailStart(files, options, "Cannot start " + host_path + ": " + std::strerror(errno));
}

}  // namespace platform
