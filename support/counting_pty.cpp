#include "support/counting_pty.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace support {

namespace {
constexpr int kWaitMs = 5;       // one wait of the reader for bytes
constexpr int kQuietWaits = 16;  // empty waits in a row that make a quiet terminal
}  // namespace

CountingPty::CountingPty() {
  winsize ws{};
  ws.ws_row = 25, ws.ws_col = 80;
  if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) std::abort();
  thread_ = std::thread([this] {
    char buf[16384];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, kWaitMs) > 0) {
        ssize_t n = read(master_, buf, sizeof buf);
        if (n > 0) total_ += static_cast<size_t>(n), last_heard_ = waits_ + 1;
      }
      ++waits_;
    }
  });
}

CountingPty::~CountingPty() {
  stop_ = true;
  thread_.join();
  close(master_);
  close(slave_);
}

size_t CountingPty::Settled() {
  // The wait under way at the call may have begun before it: it does not count.
  const uint64_t from = waits_ + 1;
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (waits_ < std::max<uint64_t>(from, last_heard_) + kQuietWaits &&
         std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMs));
  return total_;
}

}  // namespace support
