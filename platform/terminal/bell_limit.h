// At most a few bells a second: an outside program that prints BEL in a loop
// must not make the real terminal ring thousands of times. Counted by the
// clock at each bell; no timer.
#pragma once
#include <array>
#include <chrono>
#include <cstddef>

namespace platform::terminal {

class BellLimit {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr size_t kPerSecond = 4;

  // Whether a bell at now may ring: fewer than kPerSecond rang in the second
  // before it.
  bool Allow(Clock::time_point now) {
    Clock::time_point& oldest = rang_[next_];
    if (count_ == kPerSecond && now - oldest < std::chrono::seconds(1)) return false;
    oldest = now;
    next_ = (next_ + 1) % kPerSecond;
    if (count_ < kPerSecond) ++count_;
    return true;
  }

 private:
  std::array<Clock::time_point, kPerSecond> rang_{};  // the last ones that rang
  size_t next_ = 0, count_ = 0;
};

}  // namespace platform::terminal
