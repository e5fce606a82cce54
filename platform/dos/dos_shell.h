// Inside the DOS services: the command interpreter. COPY is built in; any
// other command word is a program file in the current directory or on the
// host PATH, run by the back end with its arguments as separate words.
#pragma once
#include <string>
#include <vector>

#include "platform/dos/dos_drives.h"

namespace platform {

class Console;
class Machine;

class CommandInterpreter {
 public:
  CommandInterpreter(const Drives& drives, Machine& m, Console& console)
      : drives_(drives), m_(m), console_(console) {}

  // Runs a command line and waits; the exit status.
  int Shell(const std::string& command_line);
  // Where command lines go first; nullptr (the default) for none.
  void SetCommandCapture(CommandCapture* capture);
  // The lines the interpreter itself printed for the last command line.
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  const Drives& drives_;
  Machine& m_;
  Console& console_;
  CommandCapture* capture_ = nullptr;
  std::vector<std::string> messages_;
};

}  // namespace platform
