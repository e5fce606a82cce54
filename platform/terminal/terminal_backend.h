// The terminal back end: the emulated machine in a real terminal. ncursesw
// draws the screen; the terminal's bytes are read and decoded here; an idle
// program waits in poll(2) on the terminal; Restore gives the terminal back
// exactly once, and the signal guard does so on signals.
#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "platform/backend.h"
#include "platform/terminal/curses_screen.h"
#include "platform/terminal/input_feeder.h"
#include "platform/terminal/terminal_settings.h"

namespace platform::terminal {

class TerminalBackend : public Backend {
 public:
  // How long an idle poll waits for the terminal.
  static constexpr int kIdleWaitMs = 16;
  // A busy program's screen is refreshed at least this often.
  static constexpr int kBusyRefreshMs = 50;

  // in_fd / out_fd: the terminal (both may be the same descriptor); term: the
  // terminfo name, nullptr for $TERM.
  TerminalBackend(int in_fd, int out_fd, const char* term, TerminalSettings settings);
  ~TerminalBackend() override;
  // Whether the terminal could be set up.
  bool Ok() const { return ok_; }

  void Attach(Machine& m) override;
  void Poll(bool idle) override;
  void WaitInput() override;
  void Present() override;
  void Bell() override;
  void Suspend() override;
  void Resume() override;
  void Restore() override;

 private:
  using Clock = std::chrono::steady_clock;
  void ApplyModes();
  void SetGuardBytes();
  // Waits up to timeout_ms (-1: until something arrives) for the terminal or
  // the signal pipe, reads what is there and decodes it.
  void Pump(int timeout_ms);
  void Decode();
  void HandleSignalEvents();
  void HangUp();
  void Redraw();

  int in_fd_, out_fd_;
  TerminalSettings settings_;
  CursesScreen screen_;
  std::unique_ptr<InputFeeder> feeder_;
  bool ok_ = false;
  bool active_ = false;     // the terminal is in the program's modes
  bool restored_ = false;   // Restore has run: nothing more is drawn
  bool kitty_ = false;      // the kitty keyboard protocol is pushed
  std::string pending_;     // bytes not decoded yet
  Clock::time_point last_byte_{};
  Clock::time_point last_present_{};
  // What the last Present showed, to skip unchanged redraws.
  uint64_t vram_gen_ = ~0ull, graphics_gen_ = ~0ull;
  int mouse_state_ = -1, cursor_state_ = -1;
  bool dirty_ = true;
  ScreenCells cells_{};
};

}  // namespace platform::terminal
