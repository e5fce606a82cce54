// Outside programs inside the emulated screen: each runs on a pseudo-terminal
// of 80 x 25 whose output the emulator (vterm_screen.h) writes into the text
// VRAM, which is mirrored to the terminal as for any program. The terminal's
// keys go to it as they come (cursor keys in its cursor-key mode), mouse
// reports in the modes it asked for, a change of the terminal's size as a
// SIGWINCH. Meanwhile Ctrl+C, Ctrl+\ and Ctrl+Z are its keys: the real
// terminal makes no signals of them.
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host/host.h"
#include "platform/machine/machine.h"
#include "platform/terminal/pty_program.h"
#include "platform/terminal/signal_guard.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_handoff.h"
#include "platform/terminal/vterm_screen.h"

namespace platform::terminal {

namespace {

// Bytes the program has not taken yet are kept up to this much.
constexpr size_t kMaxToProgram = 1 << 16;
// Output read in one round before the screen and the keys get their turn.
constexpr size_t kMaxReadRound = 1 << 18;

// The real terminal's modes while an outside program runs: no signals from
// its keys, no keyboard protocol, bracketed paste only while the program has
// it on.
class OutsideModes {
 public:
  OutsideModes(int in_fd, int out_fd, bool kitty) : in_fd_(in_fd), out_fd_(out_fd), kitty_(kitty) {
    have_ = tcgetattr(in_fd_, &saved_) == 0;
    Apply();
    WriteAll(out_fd_, std::string(kPasteOff) + (kitty_ ? kKittyPop : ""));
  }
  ~OutsideModes() {
    if (have_) tcsetattr(in_fd_, TCSADRAIN, &saved_);
    WriteAll(out_fd_, (kitty_ ? kKittyPush : std::string()) + kPasteOn);
  }
  // The program's bracketed-paste mode, mirrored at the real terminal.
  void Paste(bool on) {
    if (on != paste_) WriteAll(out_fd_, on ? kPasteOn : kPasteOff), paste_ = on;
  }
  OutsideModes(const OutsideModes&) = delete;
  OutsideModes& operator=(const OutsideModes&) = delete;
  // Again, after a stop and continue has put the program's modes back.
  void Apply() {
    if (!have_) return;
    termios t = saved_;
    t.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    tcsetattr(in_fd_, TCSADRAIN, &t);
  }

 private:
  int in_fd_, out_fd_;
  bool kitty_;
  termios saved_{};
  bool have_ = false;
  bool paste_ = false;
};

bool IsCursorKey(std::string_view raw) {
  return raw.size() == 3 && raw[0] == '\x1b' && (raw[1] == '[' || raw[1] == 'O') &&
         std::strchr("ABCDHF", raw[2]) != nullptr;
}

// A key of the kitty keyboard protocol, sent before the terminal left it.
bool IsKittyKey(std::string_view raw) {
  return raw.size() > 3 && raw.substr(0, 2) == "\x1b[" && raw.back() == 'u';
}

// Reads what the program wrote, up to a round's worth; false once its
// terminal side is closed for good.
bool ReadOutput(int master, VtermScreen& vt, bool& wrote) {
  char buf[16384];
  for (size_t total = 0; total < kMaxReadRound;) {
    ssize_t n = read(master, buf, sizeof buf);
    if (n > 0) {
      vt.Write(std::string_view(buf, static_cast<size_t>(n)));
      total += static_cast<size_t>(n);
      wrote = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && errno == EAGAIN;
  }
  return true;
}

}  // namespace

int TerminalBackend::RunCommand(const HostCommand& command) {
  if (!active_ || !machine_ || !feeder_ || !settings_.outside_in_screen)
    return Backend::RunCommand(command);
  DrainAnswers();
  return RunInScreen(command);
}

void TerminalBackend::ForwardInput(VtermScreen& vt, std::string& to_program, pid_t program,
                                   bool has_terminal) {
  DecodeOptions options;
  options.latin1_is_alt = settings_.latin1_is_alt;
  bool final = Clock::now() - last_byte_ >= std::chrono::milliseconds(settings_.esc_delay_ms);
  while (!pending_.empty()) {
    if (in_paste_) {
      // Pasted bytes go to the program as they are, up to the end marker;
      // one cut by the read waits.
      constexpr std::string_view kEnd = "\x1b[201~";
      size_t end = pending_.find(kEnd);
      size_t take = end == std::string::npos ? pending_.size() : end + kEnd.size();
      if (end == std::string::npos)
        for (size_t k = std::min(kEnd.size() - 1, pending_.size()); k > 0; --k)
          if (std::string_view(pending_).substr(pending_.size() - k) == kEnd.substr(0, k)) {
            take -= k;
            break;
          }
      to_program.append(pending_, 0, take);
      pending_.erase(0, take);
      if (end == std::string::npos) break;
      in_paste_ = false;
      continue;
    }
    Decoded d = DecodeInput(pending_, final, options);
    if (d.result == DecodeResult::kNeedMore) break;
    size_t used = d.used ? d.used : 1;
    std::string_view raw(pending_.data(), used);
    options.after_text = IsPrintable(d.event);
    const InputEvent& e = d.event;
    using Kind = InputEvent::Kind;
    using Action = InputEvent::MouseAction;
    if (e.kind == Kind::kDeviceReply) {
      awaiting_answer_ = false;  // the terminal's answers are never the program's
    } else if (e.kind == Kind::kKittyReply || e.kind == Kind::kAnswer) {
    } else if (e.kind == Kind::kPasteStart) {
      in_paste_ = true;
      to_program.append(raw);
    } else if (e.kind == Kind::kMouse) {
      vt.Mouse(e.row, e.col, e.button, e.action == Action::kPress, e.action == Action::kRelease);
    } else if (e.kind == Kind::kWheel) {
      vt.Wheel(e.row, e.col, e.wheel);
    } else if (IsCursorKey(raw)) {
      vt.CursorKey(raw[2]);
    } else if (IsKittyKey(raw)) {
      if (e.kind == Kind::kKey && e.code != 0) {
        if (e.alt) to_program += '\x1b';
        to_program += static_cast<char>(e.code);
      }
    } else {
      to_program.append(raw);
    }
    pending_.erase(0, used);
  }
  to_program += vt.TakeReply();
  if (!has_terminal) {
    // It closed its terminal: Ctrl+C still ends it.
    if (to_program.find('\x03') != std::string::npos) kill(-program, SIGINT);
    to_program.clear();
  }
  if (to_program.size() > kMaxToProgram) to_program.resize(kMaxToProgram);
}

int TerminalBackend::OutsideWaitMs(const Clock::time_point* shown_at, bool exit_fd) const {
  int timeout = -1;
  auto cap = [&](long ms) {
    int m = static_cast<int>(std::max<long>(ms, 0));
    timeout = timeout < 0 ? m : std::min(timeout, m);
  };
  if (!pending_.empty()) cap(settings_.esc_delay_ms + 1);  // the rest of a key sequence
  if (shown_at)  // output not shown yet: at the next refresh
    cap(kBusyRefreshMs -
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *shown_at).count());
  if (!exit_fd) cap(50);  // no exit descriptor: look now and then
  return timeout;
}

int TerminalBackend::RunInScreen(const HostCommand& command) {
  PtyProgram p = StartOnPty(command, kRows, kCols);
  if (p.no_pty) return Backend::RunCommand(command);  // then on the real terminal
  if (p.pid < 0) return -1;
  const TextCursor caller = machine_->cursor;
  feeder_->ReleaseAll();
  OutsideModes modes(in_fd_, out_fd_, kitty_);
  VtermScreen vt(*machine_);
  std::string to_program;
  std::optional<int> status;
  bool has_terminal = true, unshown = false;
  Clock::time_point shown_at = Clock::now();
  while (!status) {
    int timeout = OutsideWaitMs(unshown ? &shown_at : nullptr, p.exit_fd >= 0);
    pollfd fds[4];
    nfds_t n = 0;
    fds[n++] = {in_fd_, POLLIN, 0};
    int out_i = -1, exit_i = -1, sig_i = -1;
    if (has_terminal) {
      out_i = static_cast<int>(n);
      fds[n++] = {p.master, static_cast<short>(POLLIN | (to_program.empty() ? 0 : POLLOUT)), 0};
    }
    if (p.exit_fd >= 0) exit_i = static_cast<int>(n), fds[n++] = {p.exit_fd, POLLIN, 0};
    if (signal_guard::EventFd() >= 0)
      sig_i = static_cast<int>(n), fds[n++] = {signal_guard::EventFd(), POLLIN, 0};
    if (poll(fds, n, timeout) < 0 && errno != EINTR) break;
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadTerminal();
    ForwardInput(vt, to_program, p.pid, has_terminal);
    if (out_i >= 0 && (fds[out_i].revents & (POLLIN | POLLHUP | POLLERR)))
      has_terminal = ReadOutput(p.master, vt, unshown);
    modes.Paste(vt.BracketedPaste());
    if (out_i >= 0 && (fds[out_i].revents & POLLOUT) && !to_program.empty()) {
      ssize_t w = write(p.master, to_program.data(), to_program.size());
      if (w > 0) to_program.erase(0, static_cast<size_t>(w));
    }
    if (sig_i >= 0 && (fds[sig_i].revents & POLLIN) && HandleSignalEvents()) {
      modes.Apply();
      // The screen stays 80 x 25; the program is told to look again.
      pid_t group = tcgetpgrp(p.master);
      kill(group > 0 ? -group : -p.pid, SIGWINCH);
    }
    if (unshown && Clock::now() - shown_at >= std::chrono::milliseconds(kBusyRefreshMs)) {
      vt.Flush();
      Present();
      unshown = false, shown_at = Clock::now();
    }
    if (exit_i < 0 || (fds[exit_i].revents & POLLIN)) status = EndOfPtyProgram(p, false);
  }
  if (!status) status = EndOfPtyProgram(p, true);
  // What it wrote just before it ended.
  bool ignored;
  if (has_terminal) ReadOutput(p.master, vt, ignored);
  ClosePtyProgram(p);
  modes.Paste(false);
  in_paste_ = false;
  vt.Flush();
  machine_->cursor.visible = caller.visible;
  machine_->cursor.start = caller.start, machine_->cursor.stop = caller.stop;
  Present();
  return *status;
}

}  // namespace platform::terminal
