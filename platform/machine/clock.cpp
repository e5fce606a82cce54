/*
 * Reads time from a borrowed pointer or the host's steady clock, and keeps one pending wake-up.
 */
#include "platform/machine/clock.h"

#include <chrono>

namespace platform {

int64_t Clock::NowMs() const {
  if (time_) return *time_;
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::WakeAt(int64_t ms) {
  // A negative wake_ means none is pending.
  if (wake_ < 0 || ms < wake_) wake_ = ms;
}

int64_t Clock::WaitLimitMs() {
  if (wake_ < 0) return -1;
  int64_t left = wake_ - NowMs();
  if (left > 0) return left;
  wake_ = -1;
  return 0;
}

}  // namespace platform
