// Telling a program that waits for input from one that works between its
// polls. The programs poll by design (a key read without waiting, the shift
// byte, the mouse, over and over). One that has polled many times in a row
// with nothing at all changing (screen, cursor, keyboard, mouse, printer) is
// waiting, and the back end may block until input comes. One that drew,
// printed, took a key or got input has work to show first, and a program may
// poll a few times between taking its input and acting on it (the menu's
// mouse poll after a key, VELKD's own mouse polls after the menu's): those
// polls must not wait.
#pragma once
#include <cstdint>

#include "platform/machine/machine.h"

namespace platform::terminal {

class IdleWatch {
 public:
  // Idle polls in a row with nothing changed before a program counts as
  // waiting: more than any program makes between its input and its effect.
  static constexpr int kPollsBeforeSleep = 32;

  // Called at each idle poll: true when the program is waiting.
  bool Spinning(const Machine& m) {
    State now = StateOf(m);
    quiet_ = seen_ && now == last_ ? quiet_ + 1 : 0;
    last_ = now, seen_ = true;
    return quiet_ >= kPollsBeforeSleep;
  }
  // The back end slept: the program gets its polls again after waking.
  void Woke() { quiet_ = 0; }

 private:
  struct State {
    uint64_t vram = 0, graphics = 0, keyboard = 0, mouse = 0, printer = 0;
    int cursor_row = 0, cursor_col = 0, cursor_start = 0, cursor_stop = 0;
    bool cursor_visible = false;
    bool operator==(const State&) const = default;
  };
  static State StateOf(const Machine& m) {
    const TextCursor& c = m.cursor;
    return State{m.vram.Generation(),
                 m.graphics.Generation(),
                 m.keyboard.Generation(),
                 m.mouse.Generation(),
                 m.printer.Generation(),
                 c.row,
                 c.col,
                 c.start,
                 c.stop,
                 c.visible};
  }
  State last_;
  bool seen_ = false;
  int quiet_ = 0;
};

}  // namespace platform::terminal
