// A pseudo-terminal of 80 x 25 whose terminal side keeps what a program sends
// and can type at it; it may answer the device-attributes request as a
// terminal does.
#pragma once
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

class RecordingPty {
 public:
  // answer: what to send back for each "ESC [ c" seen; "" for no answer.
  explicit RecordingPty(std::string answer = "") : answer_(std::move(answer)) {
    winsize ws{};
    ws.ws_row = 25, ws.ws_col = 80;
    if (openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) std::abort();
    thread_ = std::thread([this] { Run(); });
  }
  ~RecordingPty() {
    stop_ = true;
    thread_.join();
    close(master_);
    close(slave_);
  }
  RecordingPty(const RecordingPty&) = delete;
  RecordingPty& operator=(const RecordingPty&) = delete;

  int slave() const { return slave_; }
  // Everything received, once the terminal side has gone quiet: the reader
  // has listened for a while after the call and heard nothing more (its own
  // empty waits are counted, so a reader kept from running is not quiet).
  std::string Settled() {
    std::unique_lock<std::mutex> lock(mu_);
    const uint64_t from = waits_ + 1;  // the wait under way may predate the call
    heard_.wait_for(lock, std::chrono::seconds(30),
                    [&] { return waits_ >= std::max(from, last_heard_) + kQuietWaits; });
    return bytes_;
  }
  // What was received so far, without waiting.
  std::string Received() {
    std::lock_guard<std::mutex> lock(mu_);
    return bytes_;
  }
  // Waits until what was received contains text (true), for up to 20 s.
  bool WaitFor(const std::string& text) {
    std::unique_lock<std::mutex> lock(mu_);
    return heard_.wait_for(lock, std::chrono::seconds(20),
                           [&] { return bytes_.find(text) != std::string::npos; });
  }
  // Forgets what came so far.
  void Clear() {
    Settled();
    std::lock_guard<std::mutex> lock(mu_);
    bytes_.clear();
    scanned_ = 0;
  }
  // Bytes as typed at the terminal.
  void Type(const std::string& s) {
    std::lock_guard<std::mutex> lock(mu_);
    ssize_t n = write(master_, s.data(), s.size());
    (void)n;
  }

 private:
  static constexpr int kWaitMs = 5;       // one wait of the reader for bytes
  static constexpr int kQuietWaits = 16;  // empty waits in a row that make it quiet

  void Run() {
    char buf[16384];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      ssize_t n = poll(&p, 1, kWaitMs) > 0 ? read(master_, buf, sizeof buf) : 0;
      std::lock_guard<std::mutex> lock(mu_);
      ++waits_;
      if (n > 0) {
        last_heard_ = waits_;
        bytes_.append(buf, static_cast<size_t>(n));
        for (size_t at;
             !answer_.empty() && (at = bytes_.find("\x1b[c", scanned_)) != std::string::npos;) {
          scanned_ = at + 3;
          ssize_t w = write(master_, answer_.data(), answer_.size());
          (void)w;
        }
      }
      heard_.notify_all();
    }
  }
  std::string answer_;
  int master_ = -1, slave_ = -1;
  std::mutex mu_;
  std::condition_variable heard_;
  std::string bytes_;
  size_t scanned_ = 0;
  uint64_t waits_ = 0, last_heard_ = 0;  // the reader's waits, the last that brought bytes
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testsupport
