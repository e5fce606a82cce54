#include "platform/terminal/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/host/host.h"
#include "platform/machine/machine.h"
#include "platform/terminal/osc52.h"
#include "platform/terminal/signal_guard.h"
#include "platform/terminal/terminal_handoff.h"

namespace platform::terminal {

namespace {

TerminalBackend* g_live = nullptr;

void RestoreAtExit() {
  if (g_live) g_live->Restore();
}

// An idle wait of wait_ms (-1: until input), cut short to the wake-up that a
// timed emulation (a held mouse button's repeat) asked the machine's clock for.
int IdleWaitMs(Machine& m, int wait_ms) {
  int64_t limit = m.clock.WaitLimitMs();
  if (limit < 0) return wait_ms;
  if (wait_ms >= 0 && wait_ms < limit) return wait_ms;
  return static_cast<int>(std::min<int64_t>(limit, 60'000));
}

}  // namespace

TerminalBackend::TerminalBackend(int in_fd, int out_fd, const char* term, TerminalSettings settings,
                                 std::string_view carried)
    : in_fd_(in_fd), out_fd_(out_fd), settings_(settings) {
  // Handed over by the previous program of the suite: the terminal is still
  // in its modes, and the shell's are the ones it was given.
  std::optional<CarriedTerminal> handed = DecodeCarriedTerminal(carried);
  if (handed) {
    shell_mode_ = handed->shell, have_shell_mode_ = handed->have_shell, kitty_ = handed->kitty;
  } else {
    have_shell_mode_ = tcgetattr(in_fd_, &shell_mode_) == 0;
  }
  // Our handlers go in first, so ncurses installs none of its own.
  signal_guard::Install(out_fd_, shell_mode_);
  // What the terminal is sent to begin with goes in one write.
  std::string opening;
  ok_ = screen_.Open(in_fd_, out_fd_, term, handed.has_value(), &opening);
  if (!ok_) {
    if (handed) GiveBackHandedTerminal();
    signal_guard::Uninstall();
    return;
  }
  termios program;
  if (tcgetattr(in_fd_, &program) == 0) signal_guard::SetProgramMode(program);
  if (handed && kitty_ && !settings_.kitty_keyboard) opening += kKittyPop, kitty_ = false;
  SetGuardBytes();
  if (handed) {
    // The keyboard protocol is still pushed; the other modes are set again.
    opening += std::string(kPasteOn) + (settings_.mouse ? kMouseOn : "");
  } else {
    if (settings_.kitty_keyboard) {
      opening += kKittyQuery;
      awaiting_answer_ = true;
    }
    opening += Modes();
  }
  WriteAll(out_fd_, opening);
  active_ = true;
  busy_since_ = Clock::now();
  signal_guard::SetActive(true);
  if (!g_live) {
    static bool registered = false;
    if (!registered) std::atexit(RestoreAtExit), registered = true;
  }
  g_live = this;
}

TerminalBackend::~TerminalBackend() {
  Restore();
  if (g_live == this) g_live = nullptr;
}

void TerminalBackend::Attach(Machine& m) {
  Backend::Attach(m);
  feeder_ = std::make_unique<InputFeeder>(m);
  m.mouse.SetInstalled(settings_.mouse);
}

void TerminalBackend::SetGuardBytes() {
  std::string restore, apply = screen_.EnterCaMode();
  if (settings_.mouse) restore += kMouseOff, apply += kMouseOn;
  if (kitty_) restore += kKittyPop, apply += kKittyPush;
  restore += kPasteOff, apply += kPasteOn;
  restore += "\x1b[0m\x1b[?25h" + screen_.ResetCursorStyle() + screen_.ExitCaMode();
  signal_guard::SetBytes(restore, apply);
}

std::string TerminalBackend::Modes() const {
  std::string s = kPasteOn;
  if (settings_.mouse) s += kMouseOn;
  if (kitty_) s += kKittyPush;
  return s;
}

void TerminalBackend::ApplyModes() { WriteAll(out_fd_, Modes()); }

void TerminalBackend::Poll(bool idle) {
  if (!active_ || !feeder_) return;
  const Clock::time_point now = Clock::now();
  // The terminal is looked at once in kLookIntervalUs, and while a sequence
  // is half read.
  if (!pending_.empty() || now - last_look_ >= std::chrono::microseconds(kLookIntervalUs)) Pump(0);
  feeder_->Advance();
  // A hold in progress advances with every poll: no waiting then. A program
  // that works between its polls shows its progress every kBusyRefreshMs; a
  // quick one's screen waits until it settles, so no frame goes out half drawn.
  if (!idle || feeder_->Busy() || !idle_.Spinning(*machine_)) {
    PresentWhenDue(now);
    return;
  }
  // A program that keeps polling with nothing changing waits for input: its
  // screen as it left it, then sleep until input comes (or a timed
  // emulation's wake-up).
  Present();
  Pump(IdleWaitMs(*machine_, -1));
  idle_.Woke();
  busy_since_ = Clock::now();
  feeder_->Advance();
}

void TerminalBackend::WaitInput() {
  if (!active_ || !feeder_) {
    poll(nullptr, 0, kIdleWaitMs);
    return;
  }
  feeder_->Advance();
  if (feeder_->Busy() || !machine_->keyboard.Empty()) {
    PresentWhenDue(Clock::now());
    return;
  }
  Present();
  Pump(IdleWaitMs(*machine_, -1));
  busy_since_ = Clock::now();
  feeder_->Advance();
}

void TerminalBackend::PresentWhenDue(Clock::time_point now) {
  if (now - busy_since_ >= std::chrono::milliseconds(kBusyRefreshMs)) Present();
}

void TerminalBackend::Pump(int timeout_ms) {
  if (!pending_.empty()) {
    // A sequence has begun: wait no longer than the rest of the Esc delay.
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - last_byte_);
    int rest = settings_.esc_delay_ms - static_cast<int>(waited.count());
    if (rest < 0) rest = 0;
    timeout_ms = timeout_ms < 0 ? rest + 1 : std::min(timeout_ms, rest + 1);
  }
  pollfd fds[2] = {{in_fd_, POLLIN, 0}, {signal_guard::EventFd(), POLLIN, 0}};
  int n = poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout_ms);
  last_look_ = Clock::now();
  if (n > 0 && (fds[1].revents & POLLIN)) HandleSignalEvents();
  if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) ReadTerminal();
  Decode();
}

void TerminalBackend::ReadTerminal() {
  char buf[4096];
  ssize_t got = read(in_fd_, buf, sizeof buf);
  if (got > 0) {
    pending_.append(buf, static_cast<size_t>(got));
    Clock::time_point now = Clock::now();
    // A paste whose end never came ends after a pause.
    if (in_paste_ && now - last_byte_ >= std::chrono::milliseconds(kPasteGapMs)) in_paste_ = false;
    last_byte_ = now;
  } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
    HangUp();
  }
}

void TerminalBackend::Decode() {
  DecodeOptions options;
  options.latin1_is_alt = settings_.latin1_is_alt;
  while (!pending_.empty()) {
    options.in_paste = in_paste_;
    bool final = Clock::now() - last_byte_ >= std::chrono::milliseconds(settings_.esc_delay_ms);
    Decoded d = DecodeInput(pending_, final, options);
    if (d.result != DecodeResult::kNeedMore) options.after_text = IsPrintable(d.event);
    if (d.result == DecodeResult::kNeedMore) break;
    if (d.result == DecodeResult::kAccepted) {
      switch (d.event.kind) {
        case InputEvent::Kind::kKittyReply:
          if (settings_.kitty_keyboard && !kitty_) {
            kitty_ = true;
            WriteAll(out_fd_, kKittyPush);
            SetGuardBytes();
          }
          break;
        case InputEvent::Kind::kDeviceReply: awaiting_answer_ = false; break;
        case InputEvent::Kind::kPasteStart: in_paste_ = true; break;
        case InputEvent::Kind::kPasteEnd: in_paste_ = false; break;
        case InputEvent::Kind::kAnswer:
        case InputEvent::Kind::kNone: break;
        default: feeder_->Feed(std::move(d.event));
      }
    }
    pending_.erase(0, d.used ? d.used : 1);
  }
}

bool TerminalBackend::HandleSignalEvents() {
  char buf[64];
  bool resized = false, continued = false;
  ssize_t n;
  while ((n = read(signal_guard::EventFd(), buf, sizeof buf)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == 'W') resized = true;
      if (buf[i] == 'C') continued = true;
    }
  }
  if (!active_) return false;
  if (continued) {
    // Stopped and continued: the shell may have changed the terminal.
    screen_.Reopen();
    if (!signal_guard::Active()) {
      ApplyModes();
      signal_guard::SetActive(true);
    }
    resized = true;
  }
  if (resized) {
    winsize ws{};
    if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
      screen_.Resize(ws.ws_row, ws.ws_col);
    Redraw();
  }
  return resized;
}

void TerminalBackend::Redraw() {
  screen_.Invalidate();
  dirty_ = true;
  Present();
}

void TerminalBackend::HangUp() {
  // The terminal is gone: nothing more can be shown or read.
  hung_up_ = true;
  Restore();
  signal(SIGHUP, SIG_DFL);
  raise(SIGHUP);
  _exit(129);
}

void TerminalBackend::Present() {
  if (!active_ || !machine_) return;
  busy_since_ = Clock::now();
  const TextCursor& con = machine_->cursor;
  // A cursor over half the cell or more is a block, else an underline.
  bool block = con.stop - con.start + 1 >= 8;
  int cursor_state = con.visible ? (con.row * 100 + con.Col()) * 2 + (block ? 1 : 0) : 0;
  if (!dirty_ && vram_gen_ == machine_->vram.Generation() &&
      graphics_gen_ == machine_->graphics.Generation() && cursor_state == cursor_state_)
    return;
  screen_.Draw(composer_.Compose(*machine_, settings_.ambiguous_wide), con.row, con.Col(),
               con.visible, block);
  vram_gen_ = machine_->vram.Generation();
  graphics_gen_ = machine_->graphics.Generation();
  cursor_state_ = cursor_state;
  dirty_ = false;
}

void TerminalBackend::Bell() {
  // A long paste into a full edit field rings once a character.
  if (active_ && bells_.Allow(BellLimit::Clock::now())) screen_.Beep();
}

void TerminalBackend::SetClipboard(const std::string& utf8) {
  if (!active_) return;
  Present();  // the screen's own output first, whole
  WriteAll(out_fd_, Osc52(utf8));
}

void TerminalBackend::Suspend() {
  if (!active_) return;
  DrainAnswers();
  std::string s = kPasteOff;
  if (settings_.mouse) s += kMouseOff;
  if (kitty_) s += kKittyPop;
  WriteAll(out_fd_, s);
  signal_guard::SetActive(false);
  signal_guard::SetOutsideProgram(true);
  screen_.Close();
  active_ = false;
  if (feeder_) feeder_->ReleaseAll();
}

void TerminalBackend::Resume() {
  if (active_ || restored_ || !ok_) return;
  signal_guard::SetOutsideProgram(false);
  screen_.Reopen();
  ApplyModes();
  active_ = true;
  signal_guard::SetActive(true);
  winsize ws{};
  if (ioctl(out_fd_, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    screen_.Resize(ws.ws_row, ws.ws_col);
  Redraw();
}

void TerminalBackend::Restore() {
  if (restored_) return;
  restored_ = true;
  if (active_) {
    if (!hung_up_) DrainAnswers();
    std::string s = kPasteOff;
    if (settings_.mouse) s += kMouseOff;
    if (kitty_) s += kKittyPop;
    WriteAll(out_fd_, s);
    screen_.Close();
    active_ = false;
  }
  if (have_shell_mode_) tcsetattr(in_fd_, TCSADRAIN, &shell_mode_);
  signal_guard::SetActive(false);
  signal_guard::SetOutsideProgram(false);
  signal_guard::Uninstall();
}

}  // namespace platform::terminal
