// A command capture for tests: records the command lines given to the
// interpreter and may answer them instead of running them.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace platform {

class CommandRecorder : public CommandCapture {
 public:
  std::vector<std::string> commands;  // command lines given to the interpreter
  // Answers a command line instead of running it; nullopt runs it for real.
  std::function<std::optional<int>(const std::string&)> on_command;

  std::optional<int> Command(const std::string& dos_command_line) override;
};

}  // namespace platform
