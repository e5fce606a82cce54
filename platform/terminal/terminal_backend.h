// The terminal back end: the emulated machine in a real terminal. ncursesw
// draws the screen; the terminal's bytes are read and decoded here; an idle
// program waits in poll(2) on the terminal; Restore gives the terminal back
// exactly once, and the signal guard does so on signals. Outside programs run
// inside the emulated screen (terminal_outside.cpp); a program start of the
// suite hands the terminal over as it is (terminal_handoff.cpp).
#pragma once
#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "platform/machine/backend.h"
#include "platform/terminal/bell_limit.h"
#include "platform/terminal/curses_screen.h"
#include "platform/terminal/idle_watch.h"
#include "platform/terminal/input_feeder.h"
#include "platform/terminal/terminal_settings.h"

namespace platform::terminal {

class VtermScreen;

class TerminalBackend : public Backend {
 public:
  // How long a wait for input lasts while the terminal is not the program's.
  static constexpr int kIdleWaitMs = 16;
  // A busy program's screen is refreshed at least this often; a program's
  // screen is otherwise shown when it waits for input.
  static constexpr int kBusyRefreshMs = 50;

  // How long the terminal may take to answer a query before a program start,
  // an outside program or the give-back goes on without the answer.
  static constexpr int kAnswerWaitMs = 500;
  // A bracketed paste whose end marker never came ends after this long
  // without a byte.
  static constexpr int kPasteGapMs = 1000;
  // A look at the terminal without waiting is a system call, and a program
  // polls some fifty times between taking a key and showing its frame: such
  // looks are made at most this often (a wait always looks, and a sequence
  // begun is always read on).
  static constexpr int kLookIntervalUs = 1000;

  // in_fd / out_fd: the terminal (both may be the same descriptor); term: the
  // terminfo name, nullptr for $TERM. carried: what HandOff gave the previous
  // program of the suite; its screen is then still up and stays.
  TerminalBackend(int in_fd, int out_fd, const char* term, TerminalSettings settings,
                  std::string_view carried = {});
  ~TerminalBackend() override;
  // Whether the terminal could be set up.
  bool Ok() const { return ok_; }
  // Why the terminal could not be set up.
  const std::string& Problem() const { return screen_.Problem(); }

  void Attach(Machine& m) override;
  void Poll(bool idle) override;
  void WaitInput() override;
  void Present() override;
  void Bell() override;
  void SetClipboard(const std::string& utf8) override;
  void Suspend() override;
  void Resume() override;
  void Restore() override;
  // Inside the emulated screen on a pseudo-terminal of 80 x 25, or on the
  // real terminal when the settings say so.
  int RunCommand(const HostCommand& command) override;

  // A program of the suite starts next and takes the terminal as it is: the
  // last screen is shown, every answer the terminal owes has been read, and
  // the terminal stays in the alternate screen and the program's modes. The
  // state to pass to the next program's back end (carried). Restore still
  // gives the terminal back when the start fails. "" when the terminal is not
  // ours to hand over.
  std::string HandOff();

 private:
  using Clock = std::chrono::steady_clock;
  // The program's terminal modes (paste, mouse, keyboard protocol) as sent.
  std::string Modes() const;
  void ApplyModes();
  void SetGuardBytes();
  // Waits up to timeout_ms (-1: until something arrives) for the terminal or
  // the signal pipe, reads what is there and decodes it.
  void Pump(int timeout_ms);
  // Present once kBusyRefreshMs have passed (by now) since the screen was last
  // brought up to date or the program was woken.
  void PresentWhenDue(Clock::time_point now);
  void Decode();
  // Reads what the terminal has sent into pending_; a closed terminal hangs up.
  void ReadTerminal();
  // What came from the signal pipe: whether the terminal's size changed.
  bool HandleSignalEvents();
  // Reads the terminal until every query's answer is in (at most
  // kAnswerWaitMs), one byte at a time, so that what follows stays unread.
  void DrainAnswers();
  int RunInScreen(const HostCommand& command);
  // How long an outside program's loop may wait: -1 for as long as it takes.
  // shown_at: when its output was last shown, if some is not shown yet.
  int OutsideWaitMs(const Clock::time_point* shown_at, bool exit_fd) const;
  // The terminal's bytes for an outside program: keys as they came, cursor
  // keys and the mouse through its emulator, the terminal's answers dropped.
  void ForwardInput(VtermScreen& vt, std::string& to_program, pid_t program, bool has_terminal);
  // A handed-over terminal that cannot be taken on: back to the shell's modes.
  void GiveBackHandedTerminal();
  void HangUp();
  void Redraw();

  int in_fd_, out_fd_;
  TerminalSettings settings_;
  termios shell_mode_{};  // the terminal's modes to give back
  bool have_shell_mode_ = false;
  CursesScreen screen_;
  std::unique_ptr<InputFeeder> feeder_;
  IdleWatch idle_;  // whether an idle poll may sleep
  bool ok_ = false;
  bool active_ = false;           // the terminal is in the program's modes
  bool restored_ = false;         // Restore has run: nothing more is drawn
  bool kitty_ = false;            // the kitty keyboard protocol is pushed
  bool awaiting_answer_ = false;  // the device-attributes answer is owed
  bool hung_up_ = false;          // the terminal is gone
  bool in_paste_ = false;         // inside a bracketed paste
  std::string pending_;           // bytes not decoded yet
  Clock::time_point last_byte_{};
  Clock::time_point last_look_{};   // the last poll(2) of the terminal
  Clock::time_point busy_since_{};  // the last Present or wake-up
  // What the last Present showed, to skip unchanged redraws.
  uint64_t vram_gen_ = ~0ull, graphics_gen_ = ~0ull;
  int cursor_state_ = -1;
  bool dirty_ = true;
  ScreenComposer composer_;
  BellLimit bells_;
};

}  // namespace platform::terminal
