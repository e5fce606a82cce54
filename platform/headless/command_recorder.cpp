/*
 * Logs each command line before on_command, when set, gets to answer it.
 */
#include "platform/headless/command_recorder.h"

namespace platform {

std::optional<int> CommandRecorder::Command(const std::string& line) {
  commands.push_back(line);
  if (on_command) return on_command(line);
  return std::nullopt;
}

}  // namespace platform
