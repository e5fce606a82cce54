/*
 * A thread drains the master side into a shared atomic total, which Settled watches until it holds
 * still; the destructor joins that thread before closing the descriptors it reads.
 */
#include "support/counting_pty.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace support {

CountingPty::CountingPty() {
  winsize ws{};
  ws.ws_row = 25, ws.ws_col = 80;
  if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) std::abort();
  thread_ = std::thread([this] {
    char buf[16384];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      // The 5 ms timeout lets the loop notice stop_ when no bytes arrive.
      if (poll(&p, 1, 5) > 0) {
        ssize_t n = read(master_, buf, sizeof buf);
        if (n > 0) total_ += static_cast<size_t>(n);
      }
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
  // The largest size_t, which no real count reaches, forces at least one 30 ms wait.
  size_t last = ~size_t{0};
  while (last != total_) {
    last = total_;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  return total_;
}

}  // namespace support
