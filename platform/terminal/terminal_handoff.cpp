// Program starts within the suite: the terminal handed over as it is, with
// every answer it owes read first.
#include "platform/terminal/terminal_handoff.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/host.h"
#include "platform/terminal/terminal_backend.h"

namespace platform::terminal {

namespace {

constexpr std::string_view kMagic = "VELK-TERMINAL 1\n";

}  // namespace

std::string EncodeCarriedTerminal(const CarriedTerminal& t) {
  std::string s(kMagic);
  s.append(reinterpret_cast<const char*>(&t.shell), sizeof t.shell);
  s += t.have_shell ? '1' : '0';
  s += t.kitty ? '1' : '0';
  return s;
}

std::optional<CarriedTerminal> DecodeCarriedTerminal(std::string_view s) {
  if (s.size() != kMagic.size() + sizeof(termios) + 2 || s.substr(0, kMagic.size()) != kMagic)
    return std::nullopt;
  CarriedTerminal t;
  std::memcpy(&t.shell, s.data() + kMagic.size(), sizeof t.shell);
  char have = s[s.size() - 2], kitty = s[s.size() - 1];
  if ((have != '0' && have != '1') || (kitty != '0' && kitty != '1')) return std::nullopt;
  t.have_shell = have == '1', t.kitty = kitty == '1';
  return t;
}

void TerminalBackend::DrainAnswers() {
  if (!awaiting_answer_ || !active_ || !feeder_) return;
  auto deadline = Clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
  while (awaiting_answer_) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{in_fd_, POLLIN, 0};
    int n = poll(&p, 1, static_cast<int>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    char c;
    ssize_t got = read(in_fd_, &c, 1);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) break;
    // Keys typed before the answer are this program's; what comes after it
    // stays unread for whoever reads the terminal next.
    pending_ += c;
    last_byte_ = Clock::now();
    Decode();
  }
  awaiting_answer_ = false;
}

std::string TerminalBackend::HandOff() {
  if (!active_ || restored_) return "";
  DrainAnswers();
  dirty_ = true;
  Present();  // the last screen, as the next program finds it
  CarriedTerminal t;
  t.shell = shell_mode_, t.have_shell = have_shell_mode_, t.kitty = kitty_;
  return EncodeCarriedTerminal(t);
}

void TerminalBackend::GiveBackHandedTerminal() {
  std::string s;
  if (settings_.mouse) s += kMouseOff;
  if (kitty_) s += kKittyPop;
  s += kPasteOff;
  s += "\x1b[0m\x1b[?25h\x1b[?1049l";
  WriteAll(out_fd_, s);
  if (have_shell_mode_) tcsetattr(in_fd_, TCSADRAIN, &shell_mode_);
}

}  // namespace platform::terminal
