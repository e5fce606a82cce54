/*
 * Script calls only queue steps and return the object for chaining; nothing reaches the machine
 * until the program polls. Each Poll plays at most one step from the front of the queue through
 * Apply. Attach must come first, since playing steps and reading the screen both go through the
 * machine pointer.
 */
#include "platform/headless/headless.h"

#include "platform/machine/machine.h"
#include "platform/text/glyphs.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"

namespace platform {

Headless& Headless::Key(std::string_view k) {
  // A plain literal ends at its first NUL, so the caller must pass the length for this form.
  if (k.size() == 2 && k[0] == '\0') {
    steps_.push_back(KeyStep{keys::ScanOfLetter(k[1]), 0});
  } else {
    for (unsigned char c : k) {
      // Halves of a two-byte character get no scan code: a trail byte such as 41h would otherwise
      // pass for the A key.
      uint8_t s = k.size() == 1 ? scan::ForAscii(c) : scan::kNone;
      steps_.push_back(KeyStep{s, c});
    }
  }
  return *this;
}

Headless& Headless::Type(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    bool two = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
    Key(text.substr(i, two ? 2 : 1));
    if (two) ++i;
  }
  return *this;
}

Headless& Headless::Shift(uint8_t bits, bool down) {
  steps_.push_back(ShiftStep{bits, down});
  return *this;
}

Headless& Headless::GrphDown() { return Shift(KeyboardBios::kGrph, true); }
Headless& Headless::GrphUp() { return Shift(KeyboardBios::kGrph, false); }

Headless& Headless::GrphLetter(char letter) {
  GrphDown();
  unsigned char c = static_cast<unsigned char>(letter);
  // Setting bit 20h folds capitals, so 'S' (53h) becomes 73h; code 0 makes it an extended key.
  steps_.push_back(KeyStep{scan::ForAscii(static_cast<unsigned char>(c | 0x20)), 0});
  return GrphUp();
}

Headless& Headless::MouseTo(int row, int col) {
  // Cells count from 1: row 2, column 3 gives x = 20, y = 24.
  steps_.push_back(MoveStep{(col - 1) * 8 + 4, (row - 1) * 16 + 8});
  return *this;
}

Headless& Headless::MouseDown(int button) {
  steps_.push_back(ButtonStep{button, true});
  return *this;
}

Headless& Headless::MouseUp(int button) {
  steps_.push_back(ButtonStep{button, false});
  return *this;
}

Headless& Headless::Idle(int polls) {
  steps_.push_back(IdleStep{polls});
  return *this;
}

Headless& Headless::Wait(int ms) {
  // Poll ticks before it tests, so a queued zero would still cost a millisecond.
  if (ms > 0) steps_.push_back(WaitStep{ms});
  return *this;
}

void Headless::Attach(Machine& m) {
  Backend::Attach(m);
  m.clock.UseTime(&now_ms);
}

void Headless::Apply(const Step& s) {
  Machine& m = *machine_;
  if (auto* k = std::get_if<KeyStep>(&s)) {
    m.keyboard.Push(k->scan, k->code);
  } else if (auto* sh = std::get_if<ShiftStep>(&s)) {
    m.keyboard.SetShift(sh->bits, sh->down);
  } else if (auto* mv = std::get_if<MoveStep>(&s)) {
    m.mouse.MoveTo(mv->x, mv->y);
  } else if (auto* b = std::get_if<ButtonStep>(&s)) {
    m.mouse.SetButton(b->button, b->down);
  }
}

void Headless::Poll(bool) {
  ++since_step_;
  if (steps_.empty()) {
    if (++after_end_ > kEndPolls) {
      after_end_ = 0;
      throw ScriptEnded{};
    }
    return;
  }
  if (!machine_->keyboard.Empty() || since_step_ < kSettlePolls) return;
  if (auto* idle = std::get_if<IdleStep>(&steps_.front())) {
    if (since_step_ < idle->polls) return;
  } else if (auto* wait = std::get_if<WaitStep>(&steps_.front())) {
    // Wait(3) after another step ticks on polls 4, 5 and 6, and is removed on the sixth.
    ++now_ms;
    if (--wait->ms > 0) return;
  }
  Step s = steps_.front();
  steps_.pop_front();
  since_step_ = 0;
  Apply(s);
}

std::string Headless::Row(int row) const { return VramRowText(machine_->vram, row); }

std::string Headless::ScreenText() const {
  std::string s;
  for (int r = 1; r <= kRows; ++r) s += Row(r) + "\n";
  return s;
}

Headless::Colour Headless::ColourAt(int row, int col) const {
  uint8_t a = machine_->vram.Attr(row, col);
  // Red and green (C0h) give 2 + 4 = 6.
  int colour =
      (a & TextVram::kBlue ? 1 : 0) | (a & TextVram::kRed ? 2 : 0) | (a & TextVram::kGreen ? 4 : 0);
  int g = machine_->graphics.Dot((col - 1) * 8 + 4, (row - 1) * 16 + 8);
  return Colour{colour, (a & TextVram::kReverse) != 0, g};
}

}  // namespace platform
