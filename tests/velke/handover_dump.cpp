// Stand-in for a program that VELKE starts (VELK.EXE, VELKV.EXE): writes the
// hand-over block it received to HANDOVER.OUT in its directory, one slot a
// line, then the edited lines one a line.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/start/entry/run.h"
#include "platform/start/handover.h"
#include "platform/start/process.h"

int main(int argc, char** argv) {
  platform::HandOverBlock b = platform::ReceivedHandOver();
  platform::ReceivedScreen();  // taken away too: a stand-in shows no screen
  std::string name = argc > 0 ? argv[0] : "";
  name = name.substr(name.find_last_of('/') + 1);
  std::ofstream out("HANDOVER.OUT.part", std::ios::binary);
  out << "program " << name << "\n"
      << "mode " << b.HandOverMode << "\n"
      << "view " << b.HandOverViewFile << "\n"
      << "file " << b.HandOverFileName << "\n"
      << "lines " << b.EditedLines.size() << "\n";
  for (const std::string& l : b.EditedLines) out << l << "\n";
  out.close();
  // Whole or not at all, for the test that waits for it.
  return std::rename("HANDOVER.OUT.part", "HANDOVER.OUT") == 0 ? 0 : 1;
}
