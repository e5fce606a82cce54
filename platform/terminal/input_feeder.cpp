#include "platform/terminal/input_feeder.h"

#include <algorithm>

#include "platform/machine/machine.h"

namespace platform::terminal {

using Kind = InputEvent::Kind;
using StepKind = InputFeeder::Step::Kind;

void InputFeeder::Advance() {
  KeyboardBios& kb = m_.keyboard;
  for (;;) {
    if (!steps_.empty()) {
      Step& s = steps_.front();
      switch (s.kind) {
        case StepKind::kShift: kb.SetShift(s.a, s.b != 0); break;
        case StepKind::kPush: kb.Push(s.a, s.b); break;
        case StepKind::kWaitPolls:
          if (s.polls-- > 0) return;
          break;
        case StepKind::kWaitTaken:
          if (!kb.Empty() && ++s.polls < kMaxKeyWaitPolls) return;
          break;
      }
      steps_.pop_front();
      continue;
    }
    if (queue_.empty()) return;
    InputEvent e = std::move(queue_.front());
    queue_.pop_front();
    Deliver(e);
  }
}

void InputFeeder::Deliver(const InputEvent& e) {
  const uint8_t grph = KeyboardBios::kGrph;
  switch (e.kind) {
    case Kind::kKey:
      if (!e.alt) {
        Then(StepKind::kPush, e.scan, e.code);
      } else if (grph_by_alt_) {
        // Alt is really held (kitty protocol): GRPH is already down.
        Then(StepKind::kPush, e.scan, e.code);
        Then(StepKind::kWaitTaken);
        Then(StepKind::kWaitPolls, 0, 0, kHoldPolls);
      } else {
        // As on the keyboard: GRPH goes down, the letter is struck while it is
        // held, and GRPH comes up once the letter has been read.
        Then(StepKind::kShift, grph, 1);
        Then(StepKind::kWaitPolls, 0, 0, kHoldPolls);
        Then(StepKind::kPush, e.scan, e.code);
        Then(StepKind::kWaitTaken);
        Then(StepKind::kWaitPolls, 0, 0, kHoldPolls);
        Then(StepKind::kShift, grph, 0);
        Then(StepKind::kWaitPolls, 0, 0, kHoldPolls);
      }
      break;
    case Kind::kText:
      for (char c : e.text) Then(StepKind::kPush, scan::kNone, static_cast<uint8_t>(c));
      break;
    case Kind::kPaste:
      // One character at a time, each taken before the next.
      for (char c : e.text) Then(StepKind::kPush, scan::kPasted, static_cast<uint8_t>(c));
      Then(StepKind::kWaitTaken);
      break;
    case Kind::kGrphTap:
      Then(StepKind::kShift, grph, 1);
      Then(StepKind::kWaitPolls, 0, 0, kHoldPolls);
      Then(StepKind::kShift, grph, 0);
      Then(StepKind::kWaitPolls, 0, 0, kHoldPolls);
      break;
    case Kind::kGrphDown:
    case Kind::kGrphUp:
      grph_by_alt_ = e.kind == Kind::kGrphDown;
      Then(StepKind::kShift, grph, grph_by_alt_ ? 1 : 0);
      Then(StepKind::kWaitPolls, 0, 0, kHoldPolls);
      break;
    case Kind::kShiftKey: Then(StepKind::kShift, e.bits, e.down ? 1 : 0); break;
    case Kind::kMouse: Mouse(e); break;
    case Kind::kWheel:
      // As a key of its own: the programs' main loops scroll by it, lists
      // move a row; the PC-9801 mouse driver has no wheel to report it.
      Then(StepKind::kPush, e.wheel < 0 ? scan::kWheelUp : scan::kWheelDown, 0);
      break;
    default: break;
  }
}

void InputFeeder::Mouse(const InputEvent& e) {
  MouseDriver& mouse = m_.mouse;
  int col = std::clamp(e.col, 1, 80), row = std::clamp(e.row, 1, 25);
  // Aims at the middle of the 8 x 16 cell: column 1, row 1 is (4, 8) and column 80, row 25 is
  // (636, 392). The clamp above covers terminals larger than the screen.
  mouse.MoveTo((col - 1) * 8 + 4, (row - 1) * 16 + 8);
  // Terminal buttons: 0 left, 1 middle, 2 right; the driver's: 0 left, 1 right.
  auto driver_button = [](int b) { return b == 0 ? 0 : b == 2 ? 1 : -1; };
  using Action = InputEvent::MouseAction;
  if (e.action == Action::kMotion) return;
  // A release with button -1 ends the press remembered in mouse_button_.
  int b = e.action == Action::kPress ? e.button : (e.button >= 0 ? e.button : mouse_button_);
  int db = driver_button(b);
  if (db < 0) return;
  bool down = e.action == Action::kPress;
  mouse.SetButton(db, down);
  mouse_button_ = down ? b : -1;
  // A press and its release read together must both be seen by a poll.
  Then(StepKind::kWaitPolls, 0, 0, kHoldPolls);
}

void InputFeeder::ReleaseAll() {
  m_.keyboard.SetShift(KeyboardBios::kGrph | KeyboardBios::kShift | KeyboardBios::kCtrl, false);
  m_.mouse.SetButton(0, false);
  m_.mouse.SetButton(1, false);
  // If this stayed set, the next Alt + key would be pushed without GRPH being put down first.
  grph_by_alt_ = false;
  mouse_button_ = -1;
}

}  // namespace platform::terminal
