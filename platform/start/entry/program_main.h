// The entry point of a real program: builds the terminal system, receives the
// hand-over block, runs the program, then ends or starts the next program.
#pragma once

namespace platform {

int ProgramMain(int argc, char** argv, void (*program)());

}  // namespace platform
