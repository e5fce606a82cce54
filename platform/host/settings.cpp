#include "platform/host/settings.h"

#include <cstdlib>

namespace platform::settings {

std::string SuiteHome() {
  if (const char* v = std::getenv(kVelkHome); v && *v) return v;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/" + kDefaultVelkHomeName;
}

}  // namespace platform::settings
