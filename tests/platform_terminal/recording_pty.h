// A pseudo-terminal of 80 x 25 whose terminal side keeps what a program sends
// and can type at it; it may answer the device-attributes request as a
// terminal does.
#pragma once
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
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
  // Everything received, once the terminal side has gone quiet.
  std::string Settled() {
    size_t last = ~size_t{0};
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      std::lock_guard<std::mutex> lock(mu_);
      if (bytes_.size() == last) return bytes_;
      last = bytes_.size();
    }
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
  void Run() {
    char buf[16384];
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 5) <= 0) continue;
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) continue;
      std::lock_guard<std::mutex> lock(mu_);
      bytes_.append(buf, static_cast<size_t>(n));
      for (size_t at;
           !answer_.empty() && (at = bytes_.find("\x1b[c", scanned_)) != std::string::npos;) {
        scanned_ = at + 3;
        ssize_t w = write(master_, answer_.data(), answer_.size());
        (void)w;
      }
    }
  }
  std::string answer_;
  int master_ = -1, slave_ = -1;
  std::mutex mu_;
  std::string bytes_;
  size_t scanned_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testsupport
