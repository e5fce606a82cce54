// The machine's clock: monotonic milliseconds (the host's steady clock, or a
// time the back end keeps itself, as the test harness does), and the one
// wake-up a timed emulation asks for, so that an idle back end sleeps no
// longer than that.
#pragma once
#include <cstdint>

namespace platform {

class Clock {
 public:
  // Milliseconds from a fixed point; never goes back.
  int64_t NowMs() const;
  // The program must be polled again at time ms (a held button's next
  // repeat): an idle wait ends by then. The earliest time asked for holds.
  void WakeAt(int64_t ms);

  // Back-end side. The time to use instead of the host's (it must not go
  // back); nullptr for the host's.
  void UseTime(const int64_t* ms) { time_ = ms; }
  // How long an idle wait may last for the wake-up, in ms; -1 when none is
  // asked for. A wake-up whose time has come answers 0 once and is then
  // forgotten, so one that nobody takes up costs a single pass.
  int64_t WaitLimitMs();

 private:
  const int64_t* time_ = nullptr;
  int64_t wake_ = -1;
};

}  // namespace platform
