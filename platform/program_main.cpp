// The entry point of a real program, kept apart from RunProgram so that tests
// link without the terminal back end.
#include <cstdio>
#include <string>

#include "platform/charset.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/run.h"

namespace platform {

namespace {

// A program that ends by itself leaves its last screen behind, as on DOS: its
// text rows (up to the last one that is not blank) go to the normal screen.
void ShowLastScreen(const Machine& m) {
  std::string rows[kRows];
  int last = 0;
  for (int r = 1; r <= kRows; ++r) {
    rows[r - 1] = VramRowText(m.vram, r);
    while (!rows[r - 1].empty() && rows[r - 1].back() == ' ') rows[r - 1].pop_back();
    if (!rows[r - 1].empty()) last = r;
  }
  for (int r = 1; r <= last; ++r) std::printf("%s\n", rows[r - 1].c_str());
  std::fflush(stdout);
}

}  // namespace

int ProgramMain(int argc, char** argv, void (*program)()) {
  std::unique_ptr<Backend> backend = MakeTerminalBackend();
  Machine m(backend.get());
  m.dos().HandOver() = ReceivedHandOver();
  Outcome o = RunProgram(m, program);
  backend->Restore();
  std::string name = argc > 0 ? argv[0] : "program";
  name = name.substr(name.find_last_of('/') + 1);  // the program file's own name
  switch (o.kind) {
    case Outcome::Kind::kStarted:
      ExecProgram(o.started_host_path, o.block);
    case Outcome::Kind::kError:
      std::fprintf(stderr, "%s: %s\n", name.c_str(), o.report.c_str());
      return o.exit_code;
    default:
      ShowLastScreen(m);
      return o.exit_code;
  }
}

}  // namespace platform
