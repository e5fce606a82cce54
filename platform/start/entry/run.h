// Running a program of the suite on a system: how it ends (normal end,
// program start, unhandled error, or a test script that ran out).
#pragma once
#include <functional>
#include <string>

#include "platform/start/handover.h"

namespace platform {

class System;

struct Outcome {
  enum class Kind { kEnded, kStarted, kError, kScriptEnded };
  Kind kind = Kind::kEnded;
  int exit_code = 0;
  std::string started_program;  // DOS name given to the program start
  std::string started_host_path;
  HandOverBlock block;  // the block as the program left it
  int error_number = 0;
  std::string report;  // the one-line report of an unhandled error,
                       // e.g. "Error 53: File not found: VELK.INI"
};

// Runs program on s (bound as the current system) until it ends in any way.
// Open channels are closed afterwards, as DOS closes them.
Outcome RunProgram(System& s, const std::function<void()>& program);

}  // namespace platform
