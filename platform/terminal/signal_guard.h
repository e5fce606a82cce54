// Giving the terminal back whatever ends the process. The bytes that undo the
// program's terminal modes and the terminal settings to return to are
// prepared in advance; the handlers only write(2) and tcsetattr(3), both
// async-signal-safe, then reset themselves and re-raise the signal.
// SIGTSTP undoes the modes, stops, and on continuing re-applies them; resize
// and continue are reported to the main loop through a self-pipe.
#pragma once
#include <termios.h>

#include <string_view>

namespace platform::terminal::signal_guard {

// Handlers for every signal whose default action ends the process (INT, TERM,
// HUP, QUIT, PIPE, SEGV, BUS, ILL, FPE, ABRT, USR1, USR2, ALRM, VTALRM, PROF,
// XCPU, XFSZ, SYS, TRAP, IO, PWR, STKFLT and the real-time signals), and for
// TSTP, CONT and WINCH. fd is the terminal; shell is the mode to give back.
void Install(int fd, const termios& shell);
// Handlers back to their defaults; the pipe stays for a later Install.
void Uninstall();

// Called outside handlers (signals are blocked while the copies are made).
// restore: bytes that undo the modes (mouse, keyboard protocol, alternate
// screen, cursor). apply: bytes that set them again after a stop.
void SetBytes(std::string_view restore, std::string_view apply);
void SetProgramMode(const termios& program);
// Whether the terminal is in the program's modes now (restoring is due).
void SetActive(bool active);
bool Active();

// An outside program has the terminal: Ctrl+C and Ctrl+\ are meant for it,
// so SIGINT and SIGQUIT leave this process alone meanwhile.
void SetOutsideProgram(bool running);

// Undo the modes now if they are applied; async-signal-safe, idempotent.
void RestoreNow();

// Read end of the self-pipe: 'W' the window size changed, 'C' the process
// was continued after a stop (modes re-applied; redraw everything).
int EventFd();

}  // namespace platform::terminal::signal_guard
