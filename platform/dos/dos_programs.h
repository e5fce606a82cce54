// Inside the DOS services: program starts, and the hand-over block that a
// start carries to the next program.
#pragma once
#include <optional>
#include <string>

#include "platform/dos/dos_drives.h"
#include "platform/start/handover.h"

namespace platform {

class ProgramStarts {
 public:
  ProgramStarts(const Drives& drives, ErrorRules& errors) : drives_(drives), errors_(errors) {}

  // Ends this program with a start of the program file dos_program (thrown
  // as ProgramStart, carried out by whoever runs the program).
  [[noreturn]] void Chain(const std::string& dos_program);
  // The start Chain would throw, returned; nullopt when the program file is
  // not found (after the error rules had their say).
  std::optional<ProgramStart> Prepare(const std::string& dos_program);
  [[noreturn]] void End(int exit_code);
  HandOverBlock& HandOver() { return block_; }

 private:
  const Drives& drives_;
  ErrorRules& errors_;
  HandOverBlock block_;
};

}  // namespace platform
