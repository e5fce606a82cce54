// The entry point of a real program: builds the terminal system, receives the
// hand-over block, runs the program, then ends or starts the next program.
#pragma once
#include <span>
#include <string>

#include "platform/start/handover.h"

namespace platform {

// What a program of the suite says of itself for --help and --version.
struct ProgramInfo {
  const char* name;     // its program file, e.g. "velkv"
  const char* summary;  // one line: what it is
};

// --help and --version are answered (exit 0) and an unknown option refused
// (usage on stderr, exit 2) before the terminal or the hand-over is touched.
int ProgramMain(int argc, char** argv, const ProgramInfo& info, void (*program)());

// The answer to the command line alone: an exit status when it was an
// option to answer, else -1 (the program runs).
int AnswerOptions(int argc, char** argv, const ProgramInfo& info);

// A program of the suite this image holds: its program file and its body.
struct LinkedProgram {
  const char* file;  // e.g. "velkv"
  void (*program)();
};

// The start of the suite's program at host_path, done in this process when
// its program file is one this image holds (linked): it runs as ExecProgram
// would have started it, with fresh state of its own, the block passed in
// memory. A start it makes of another program the image holds runs here too,
// on the same terminal, with the screen (VRAM, graphics plane, cursor) as it
// left it and everything else fresh. -1 when host_path is another program
// (the caller starts it as before), else the exit status.
int StartHere(const std::string& host_path, const HandOverBlock& block,
              std::span<const LinkedProgram> linked);

}  // namespace platform
