// A pseudo-terminal of 80 x 25 whose other side counts the bytes a program
// sends to it, for measuring screen output (tests and benchmarks).
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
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
  // Bytes received so far, once the terminal side has gone quiet: its reader
  // has listened for a while after the call and heard nothing more. Quiet is
  // counted in the reader's own empty waits, so a reader kept from running
  // on a busy machine does not pass for a quiet terminal.
  size_t Settled();

 private:
  int master_ = -1, slave_ = -1;
  std::atomic<size_t> total_{0};
  // The reader's waits done, and the number of the last that brought bytes.
  std::atomic<uint64_t> waits_{0}, last_heard_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace support
