// Started by the hand-over test: writes the block it received, encoded, to
// the file named by its first argument or, started without arguments, to
// the file PROBE.OUT in its current directory; a screen carried with it to
// SCREEN.OUT, and how each came (VELK_HANDOVER's and VELK_SCREEN's values:
// "fd", "path" or "none") to VIA.OUT.
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/start/entry/run.h"
#include "platform/start/handover.h"
#include "platform/start/process.h"

namespace {

std::string Via(const char* variable) {
  const char* v = std::getenv(variable);
  if (!v) return "none";
  return std::string(v).rfind("fd:", 0) == 0 ? "fd" : "path";
}

}  // namespace

int main(int argc, char** argv) {
  std::string via = Via("VELK_HANDOVER") + " " + Via("VELK_SCREEN") + "\n";
  platform::HandOverBlock b = platform::ReceivedHandOver();
  std::string screen = platform::ReceivedScreen();
  std::ofstream out(argc > 1 ? argv[1] : "PROBE.OUT", std::ios::binary);
  out << platform::EncodeHandOver(b);
  if (argc == 1) {
    std::ofstream("VIA.OUT", std::ios::binary) << via;
    if (!screen.empty()) std::ofstream("SCREEN.OUT", std::ios::binary) << screen;
  }
  return 0;
}
