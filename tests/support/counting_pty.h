// A pseudo-terminal of 80 x 25 whose other side counts the bytes a program
// sends to it, for measuring screen output.
#pragma once
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <thread>

namespace testsupport {

class CountingPty {
 public:
  CountingPty() {
    winsize ws{};
    ws.ws_row = 25, ws.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) std::abort();
    thread_ = std::thread([this] {
      char buf[16384];
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, 5) > 0) {
          ssize_t n = read(master_, buf, sizeof buf);
          if (n > 0) total_ += static_cast<size_t>(n);
        }
      }
    });
  }
  ~CountingPty() {
    stop_ = true;
    thread_.join();
    close(master_);
    close(slave_);
  }
  CountingPty(const CountingPty&) = delete;
  CountingPty& operator=(const CountingPty&) = delete;

  int slave() const { return slave_; }
  // Bytes received so far, once the terminal side has gone quiet.
  size_t Settled() {
    size_t last = ~size_t{0};
    while (last != total_) {
      last = total_;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return total_;
  }

 private:
  int master_ = -1, slave_ = -1;
  std::atomic<size_t> total_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testsupport
