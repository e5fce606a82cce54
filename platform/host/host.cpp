#include "platform/host/host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

int WriteAll(int fd, std::string_view bytes, size_t* done) {
  size_t n = 0;
  int error = 0;
  while (n < bytes.size()) {
    ssize_t w = write(fd, bytes.data() + n, bytes.size() - n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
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
    if (stat(cand.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(cand.c_str(), X_OK) == 0)
      return cand;
  }
  return "";
}

}  // namespace platform
