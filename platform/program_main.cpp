// The entry point of a real program, kept apart from RunProgram so that tests
// link without the terminal back end.
#include <cstdio>
#include <string>

#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/run.h"

namespace platform {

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
      return o.exit_code;
  }
}

}  // namespace platform
