// Starting an outside program on a pseudo-terminal of its own: a new session
// whose controlling terminal is the pseudo-terminal's terminal side, which is
// also its standard input, output and error. The program sees a terminal of
// the given size that speaks xterm's sequences (TERM=xterm-256color) in UTF-8.
#pragma once
#include <sys/types.h>

#include <optional>

#include "platform/machine/backend.h"

namespace platform::terminal {

struct PtyProgram {
  pid_t pid = -1;       // -1: it could not be started
  int master = -1;      // the emulator's side, non-blocking
  int exit_fd = -1;     // readable once the program has ended (-1: none to be had)
  bool no_pty = false;  // not started: no pseudo-terminal could be had
};

PtyProgram StartOnPty(const HostCommand& command, int rows, int cols);

// The program's exit status or 128 + the signal that ended it, once it has
// ended; nullopt while it runs (block: wait for the end).
std::optional<int> EndOfPtyProgram(PtyProgram& p, bool block);
// Closes the emulator's side (what still holds the terminal side gets a
// hang-up) and the exit descriptor.
void ClosePtyProgram(PtyProgram& p);

}  // namespace platform::terminal
