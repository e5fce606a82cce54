// The entry point of a real program: builds the terminal system, receives the
// hand-over block, runs the program, then ends or starts the next program.
#pragma once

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

}  // namespace platform
