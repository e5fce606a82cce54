#include "platform/host/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace platform::settings {

std::string UserHome() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  // No HOME (a service, a cron job, env -i): the password database's entry.
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
  struct passwd pw, *found = nullptr;
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found || !pw.pw_dir)
    return "";
  return pw.pw_dir;
}

std::string SuiteHome() {
  if (const char* v = std::getenv(kVelkHome); v && *v) return v;
  std::string home = UserHome();
  return home.empty() ? "" : home + "/" + kDefaultVelkHomeName;
}

}  // namespace platform::settings
