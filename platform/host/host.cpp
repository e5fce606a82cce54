/*
 * Wraps host calls so that failure comes back as an errno, -1 or an empty string. ScratchFile
 * tries MemoryFile first, then the directory TempDirectory picks, where it wants an unnamed file
 * before a named one. Visible passes control characters and stray bytes to Caret. No state is kept
 * between calls, and the environment is read anew each time.
 */
#include "platform/host/host.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/host/settings.h"
#include "platform/text/sjis.h"

namespace platform {

namespace {

// Caret notation of a seven-bit code: ^@ to ^_, ^? for DEL, the rest as it is.
void Caret(std::string& out, unsigned char c) {
  if (c < 0x20 || c == 0x7F) {
    out += '^';
    // ESC, 1Bh + 40h, gives '['; DEL would leave ASCII that way, so it has its own case.
    out += static_cast<char>(c == 0x7F ? '?' : c + 0x40);
  } else {
    out += static_cast<char>(c);
  }
}

}  // namespace

std::string TempDirectory() {
  const char* t = std::getenv(settings::kTempDir);
  std::string d = t && *t ? t : "/tmp";
  while (d.size() > 1 && d.back() == '/') d.pop_back();
  struct stat st;
  if (stat(d.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) d = "/tmp";
  return d;
}

int MemoryFile(const char* name, unsigned flags) {
  const char* use = std::getenv(settings::kMemoryFiles);
  if (use && std::strcmp(use, "0") == 0) {
    // No system call has failed here, so errno is set by hand to what a kernel without
    // memfd_create reports.
    errno = ENOSYS;
    return -1;
  }
  return memfd_create(name, flags);
}

int ScratchFile(const char* name) {
  int fd = MemoryFile(name, MFD_CLOEXEC);
  if (fd >= 0) return fd;
  std::string dir = TempDirectory();
  fd = open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  // A file system without unnamed files: a named one, gone at once.
  std::string path = dir + "/" + name + "-XXXXXX";
  // mkostemp replaces the X's in place, so path then holds the real name for unlink; the
  // descriptor stays usable.
  fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd >= 0) unlink(path.c_str());
  return fd;
}

std::string Visible(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      Caret(out, b);
      ++i;
      continue;
    }
    Utf8Char c = DecodeUtf8(utf8.substr(i));
    if (c.status == Utf8Char::kValid && c.cp >= 0x80 && c.cp <= 0x9F) {
      // U+009B less 80h is 1Bh, shown as M-^[.
      out += "M-";
      Caret(out, static_cast<unsigned char>(c.cp - 0x80));
      i += c.size;
    } else if (c.status == Utf8Char::kValid) {
      out.append(utf8.substr(i, c.size));
      i += c.size;
    } else {
      // A stray E9h shows as M-i, and decoding resumes at the very next byte.
      out += "M-";
      Caret(out, static_cast<unsigned char>(b & 0x7F));
      ++i;
    }
  }
  return out;
}

int WriteAll(int fd, std::string_view bytes, size_t* done) {
  size_t n = 0;
  int error = 0;
  while (n < bytes.size()) {
    ssize_t w = write(fd, bytes.data() + n, bytes.size() - n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      // A write of nothing sets no errno, and retrying it could loop forever.
      error = w < 0 ? errno : EIO;
      break;
    }
    n += static_cast<size_t>(w);
  }
  if (done) *done = n;
  return error;
}

std::string FindOnPath(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos) return "";
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  for (size_t i = 0; i <= p.size();) {
    size_t j = p.find(':', i);
    if (j == std::string::npos) j = p.size();
    std::string dir = p.substr(i, j - i);
    i = j + 1;
    if (dir.empty()) continue;
    std::string cand = dir + (dir.back() == '/' ? "" : "/") + name;
    struct stat st;
    // Directories usually carry execute permission too, so access alone would accept them.
    if (stat(cand.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(cand.c_str(), X_OK) == 0)
      return cand;
  }
  return "";
}

std::string OwnProgramDirectory() {
  char self[PATH_MAX];
  // readlink adds no closing NUL, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "";
  std::string own(self, static_cast<size_t>(n));
  return own.substr(0, own.rfind('/'));
}

}  // namespace platform
