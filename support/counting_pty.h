// A pseudo-terminal of 80 x 25 whose other side counts the bytes a program
// sends to it, for measuring screen output (tests and benchmarks).
#pragma once
#include <atomic>
#include <cstddef>
#include <thread>

namespace support {

class CountingPty {
 public:
  CountingPty();  // aborts when no pseudo-terminal can be had
  ~CountingPty();
  CountingPty(const CountingPty&) = delete;
  CountingPty& operator=(const CountingPty&) = delete;

  // The terminal side, for the program under measure.
  int slave() const { return slave_; }
  // Bytes received so far, once the terminal side has gone quiet.
  size_t Settled();

 private:
  int master_ = -1, slave_ = -1;
  std::atomic<size_t> total_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace support
