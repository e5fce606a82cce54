// Started by the hand-over test: writes the block it received, encoded, to
// the file named by its first argument or, started without arguments, to
// the file PROBE.OUT in its current directory.
#include <fstream>

#include "platform/start/handover.h"
#include "platform/start/process.h"
#include "platform/start/entry/run.h"

int main(int argc, char** argv) {
  platform::HandOverBlock b = platform::ReceivedHandOver();
  std::ofstream out(argc > 1 ? argv[1] : "PROBE.OUT", std::ios::binary);
  out << platform::EncodeHandOver(b);
  return 0;
}
