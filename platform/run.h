// Running a program of the suite on a machine: how it ends (normal end,
// program start, unhandled error, or a test script that ran out) and the real
// process entry point around it.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/handover.h"

namespace platform {

class Machine;

struct Outcome {
  enum class Kind { kEnded, kStarted, kError, kScriptEnded };
  Kind kind = Kind::kEnded;
  int exit_code = 0;
  std::string started_program;  // DOS name given to the program start
  std::string started_host_path;
  HandOverBlock block;          // the block as the program left it
  int error_number = 0;
  std::string report;           // the one-line report of an unhandled error
};

// Runs program on m (bound as the current machine) until it ends in any way.
// Open channels are closed afterwards, as DOS closes them.
Outcome RunProgram(Machine& m, const std::function<void()>& program);

// Thrown by the headless back end when its script has run out and the program
// keeps waiting for input.
struct ScriptEnded {};

// The entry point of a real program: builds the terminal machine, receives the
// hand-over block, runs the program, then ends or starts the next program.
int ProgramMain(int argc, char** argv, void (*program)());

// Provided by the process services: the block this process was started with,
// and the replacement of this process by another program file.
HandOverBlock ReceivedHandOver();
[[noreturn]] void ExecProgram(const std::string& host_path, const HandOverBlock& block);
// Provided by the terminal back end.
std::unique_ptr<Backend> MakeTerminalBackend();

}  // namespace platform
