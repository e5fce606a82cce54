// The programs of the suite and the one rule that tells one: a program file
// of the suite sits, links followed, in the directory of the running
// program's own file, where the suite's programs are built or installed
// together. Such a program reads the hand-over block at its start; one of the
// table's that draws the emulated screen takes the screen over as it is.
#pragma once
#include <span>
#include <string>

namespace platform {

struct SuiteProgramFile {
  const char* dos_name;  // its name in the suite directory
  const char* file;      // the built program file
  bool draws_screen;     // all but the main program
};

// VELK.EXE (the stand-in main program), VELKV, VELKD, VELKE and VELKUTI.
std::span<const SuiteProgramFile> SuitePrograms();

// The table's entry of the program file at host_path, nullptr when it is not
// one of the suite's.
const SuiteProgramFile* SuiteProgramAt(const std::string& host_path);
// Whether the program file at host_path is one of the suite's.
bool IsSuiteProgram(const std::string& host_path);
// Whether it is one of the suite's that take the emulated screen over.
bool TakesTheScreen(const std::string& host_path);

}  // namespace platform
