// Delivering decoded terminal input to the emulated machine: keys into the
// keyboard BIOS buffer, the GRPH and shift bits into the shift byte, mouse
// reports into the mouse driver. The programs see GRPH only by polling the
// shift byte, so a GRPH tap or an Alt + letter keeps GRPH down for as many
// polls as the menu loop needs to see it, and later input waits behind it.
#pragma once
#include <cstdint>
#include <deque>

#include "platform/terminal/input_decoder.h"

namespace platform {
class Machine;
}

namespace platform::terminal {

class InputFeeder {
 public:
  // Polls for which a GRPH change stays as it is before the next event.
  static constexpr int kHoldPolls = 8;
  // Polls an Alt + letter keeps GRPH down at most while its key is not taken.
  static constexpr int kMaxKeyWaitPolls = 2000;

  explicit InputFeeder(Machine& m) : m_(m) {}
  void Feed(InputEvent e) { queue_.push_back(std::move(e)); }
  // One poll of the program: advance a hold, deliver what may be delivered.
  void Advance();
  // Something is held or queued: the back end must not sleep long.
  bool Busy() const { return !steps_.empty() || !queue_.empty(); }
  // Mouse and shift state back to rest (all up), e.g. after the terminal was
  // given to another program.
  void ReleaseAll();

  // What an event does, step by step; a wait step holds back what follows.
  struct Step {
    enum class Kind { kShift, kPush, kWaitPolls, kWaitTaken } kind;
    uint8_t a = 0, b = 0;  // shift: bits, down; push: scan, code
    int polls = 0;
  };

 private:
  void Deliver(const InputEvent& e);
  void Mouse(const InputEvent& e);
  void Then(Step::Kind k, uint8_t a = 0, uint8_t b = 0, int polls = 0) {
    steps_.push_back(Step{k, a, b, polls});
  }
  Machine& m_;
  std::deque<InputEvent> queue_;
  std::deque<Step> steps_;
  bool grph_by_alt_ = false;  // GRPH is down because Alt is held (kitty protocol)
  int mouse_button_ = -1;     // the terminal button held in a drag
};

}  // namespace platform::terminal
