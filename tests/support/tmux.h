// A program running in a real terminal: a detached tmux session of 80 x 25 on
// a socket of its own, typed at with send-keys and read with capture-pane.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

inline std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline std::string RunCapture(const std::string& cmd) {
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Calls done every 50 ms, by default for up to eight seconds; true when it
// said so.
template <typename F>
bool Eventually(F done, int tries = 160) {
  for (int i = 0; i < tries; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

// Row row (1-based) of a captured screen; "" past its end.
inline std::string ScreenRow(const std::string& screen, int row) {
  size_t start = 0;
  for (int r = 1; r < row && start != std::string::npos; ++r) {
    start = screen.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "";
  return screen.substr(start, screen.find('\n', start) - start);
}

inline bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

class TmuxSession {
 public:
  // Starts command (a shell command line) in dir with the given environment
  // assignments ("NAME=value").
  TmuxSession(const std::string& command, const std::string& dir,
              const std::vector<std::string>& env = {}) {
    static int counter = 0;
    socket_ = "velk-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
    std::string envs = "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8";
    for (const auto& e : env) envs += " " + ShellQuote(e);
    std::string cmd = "cd " + ShellQuote(dir) + " && " + envs + " " + command;
    Tmux("-f /dev/null new-session -d -x 80 -y 25 " +
         ShellQuote("sh -c " + ShellQuote(cmd + "; echo '[exited '$?']'; sleep 30")));
  }
  ~TmuxSession() { Tmux("kill-server"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  void Keys(const std::string& keys) { Tmux("send-keys " + keys); }
  void Hex(const std::string& hex) { Tmux("send-keys -H " + hex); }
  // Raw bytes as the terminal would send them (mouse reports, say).
  void Bytes(const std::string& bytes) {
    std::string hex;
    for (unsigned char c : bytes) {
      char b[4];
      std::snprintf(b, sizeof b, "%02x ", c);
      hex += b;
    }
    Hex(hex);
  }
  std::string Screen(bool colours = false) {
    return Tmux(std::string("capture-pane -p") + (colours ? " -e" : ""));
  }
  // Waits until the screen contains text; the screen as last seen.
  bool WaitFor(const std::string& text, int timeout_ms = 8000) {
    for (int t = 0; t < timeout_ms; t += 50) {
      last_ = Screen();
      if (last_.find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  const std::string& Last() const { return last_; }
  std::string Tmux(const std::string& args) {
    return RunCapture("tmux -L " + socket_ + " " + args + " 2>/dev/null");
  }

 private:
  std::string socket_;
  std::string last_;
};

}  // namespace testsupport
