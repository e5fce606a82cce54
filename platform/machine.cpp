/*
 * Holds the emulated hardware as plain state that programs use through BIOS-like and driver-like
 * calls while a back end feeds it from the other side. Calls that read the keyboard, buttons or
 * printer state poll the back end first, so input that is due arrives before the answer is formed.
 * Drawing changes bump a generation counter on the text or graphics plane. The devices share
 * Machine's back-end pointer by reference, and MachineScope selects which machine the free
 * function machine() returns.
 */
#include "platform/machine.h"

#include <algorithm>
#include <cstdlib>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/sjis.h"

namespace platform {

// ---- text VRAM ----------------------------------------------------------------

TextVram::TextVram() {
  words_.fill(0x0020);
  // E1h sets the shown bit and all three colour bits, so the blank screen starts out white.
  attrs_.fill(0xE1);
}

void TextVram::SetWord(int row, int col, uint16_t w) {
  // Rows and columns count from 1, and a write outside the screen is dropped without a new
  // generation. Word and Attr index without this check, so their callers must stay in range.
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  words_[Index(row, col)] = w;
  ++generation_;
}

void TextVram::SetAttr(int row, int col, uint8_t a) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  attrs_[Index(row, col)] = a;
  ++generation_;
}

uint8_t TextVram::Peek(uint32_t offset) const {
  if (offset >= kAttrOffset) {
    uint32_t i = (offset - kAttrOffset) / 2;
    // Attributes sit at even offsets only: 2000h is the first cell, 2002h the second, and 2001h
    // reads as 0.
    if (i >= attrs_.size() || (offset & 1)) return 0;
    return attrs_[i];
  }
  uint32_t i = offset / 2;
  if (i >= words_.size()) return 0;
  // Words are little-endian: offset 162 is the low byte of cell 81 (row 2, column 2), and 163 is
  // its high byte.
  return static_cast<uint8_t>((offset & 1) ? words_[i] >> 8 : words_[i] & 0xFF);
}

void TextVram::Poke(uint32_t offset, uint8_t value) {
  if (offset >= kAttrOffset) {
    uint32_t i = (offset - kAttrOffset) / 2;
    if (i < attrs_.size() && !(offset & 1)) attrs_[i] = value;
  } else {
    uint32_t i = offset / 2;
    if (i >= words_.size()) return;
    uint16_t w = words_[i];
    words_[i] = (offset & 1) ? static_cast<uint16_t>((w & 0x00FF) | value << 8)
                             : static_cast<uint16_t>((w & 0xFF00) | value);
  }
  ++generation_;
}

void TextVram::KanjiWords(unsigned char lead, unsigned char trail, uint16_t& left,
                          uint16_t& right) {
  unsigned char j1, j2;
  SjisToJis(lead, trail, j1, j2);
  // JIS 2422h gives low = 04h, so the left word is 2204h and the right word 2284h.
  uint8_t low = static_cast<uint8_t>((j1 - 0x20) & 0x7F);
  left = static_cast<uint16_t>(j2 << 8 | low);
  right = static_cast<uint16_t>(j2 << 8 | low | 0x80);
}

void TextVram::KanjiBytes(uint16_t w, unsigned char& lead, unsigned char& trail) {
  // Dropping bit 7 makes both halves decode alike: 2204h and 2284h each give JIS 24h, 22h.
  unsigned char j1 = static_cast<unsigned char>((w & 0x7F) + 0x20);
  unsigned char j2 = static_cast<unsigned char>(w >> 8);
  JisToSjis(j1, j2, lead, trail);
}

// ---- graphics plane ---------------------------------------------------------

GraphicsPlane::GraphicsPlane() : dots_(static_cast<size_t>(kWidth) * kHeight, 0) {}

void GraphicsPlane::SetDot(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  dots_[static_cast<size_t>(y) * kWidth + x] = colour;
  ++generation_;
}

void GraphicsPlane::FillBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  // Corners may come in either order; sorting them first lets the clipping below trim the smaller
  // and larger edges separately.
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, kWidth - 1), y2 = std::min(y2, kHeight - 1);
  for (int y = y1; y <= y2; ++y)
    std::fill(dots_.begin() + y * kWidth + x1, dots_.begin() + y * kWidth + x2 + 1, colour);
  ++generation_;
}

void GraphicsPlane::OutlineBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x1, y2, x2, y2, colour);
  Line(x1, y1, x1, y2, colour);
  Line(x2, y1, x2, y2, colour);
}

void GraphicsPlane::Line(int x1, int y1, int x2, int y2, uint8_t colour) {
  // Bresenham's line with dy kept negative, so one error term serves every direction. From (0,0)
  // to (2,1), e starts at 1 and the dots are (0,0), (1,1) and (2,1).
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, e = dx + dy;
  for (;;) {
    // SetDot drops dots off the plane, so a line may start or end outside it.
    SetDot(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * e;
    if (e2 >= dy) e += dy, x1 += sx;
    if (e2 <= dx) e += dx, y1 += sy;
  }
}

void GraphicsPlane::Clear(uint8_t colour) {
  std::fill(dots_.begin(), dots_.end(), colour);
  ++generation_;
}

// ---- keyboard BIOS ----------------------------------------------------------

namespace scan {
uint8_t ForAscii(unsigned char c) {
  static const char* rows[] = {"1234567890-^\\", "qwertyuiop@[", "asdfghjkl;:]", "zxcvbnm,./"};
  // Keys in a row have consecutive scan codes, so each row needs only its first: 'w' and 'W' are
  // at index 1 of the second row, giving 10h + 1 = 11h.
  static const uint8_t starts[] = {0x01, 0x10, 0x1D, 0x29};
  static const char* shifted[] = {"!\"#$%&'()~=|", "QWERTYUIOP`{", "ASDFGHJKL+*}", "ZXCVBNM<>?"};
  if (c == ' ') return kSpace;
  if (c == '\r') return kReturn;
  if (c == 0x1B) return kEsc;
  if (c == '\t') return kTab;
  if (c == 0x08) return kBackspace;
  if (c == '_') return 0x33;
  for (int r = 0; r < 4; ++r) {
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == c || (shifted[r][i] && static_cast<int>(i) < 12 && shifted[r][i] == c))
        return static_cast<uint8_t>(starts[r] + i);
  }
  // This comes after the named keys, so 08h, 09h and 0Dh stay Backspace, Tab and Return. 01h
  // becomes 'a' and gives 1Dh.
  if (c >= 1 && c <= 26) return ForAscii(static_cast<unsigned char>('a' + c - 1));  // CTRL+letter
  return kNone;
}
}  // namespace scan

uint16_t KeyboardBios::Take() {
  // Polling comes even when a key is waiting, so a back end that works by polls keeps advancing.
  // The loop then blocks until WaitInput has led to a Push.
  backend_->Poll(buffer_.empty());
  while (buffer_.empty()) backend_->WaitInput();
  uint16_t k = buffer_.front();
  buffer_.pop_front();
  return k;
}

std::optional<uint16_t> KeyboardBios::Sense() {
  backend_->Poll(buffer_.empty());
  if (buffer_.empty()) return std::nullopt;
  return buffer_.front();
}

uint8_t KeyboardBios::ShiftByte() {
  backend_->Poll(false);
  return shift_;
}

void KeyboardBios::Flush() {
  // Polling first lets keys that are already due arrive and be discarded with the rest.
  backend_->Poll(false);
  buffer_.clear();
}

void KeyboardBios::SetShift(uint8_t bits, bool down) {
  shift_ = static_cast<uint8_t>(down ? shift_ | bits : shift_ & ~bits);
}

// ---- mouse driver -----------------------------------------------------------

void MouseDriver::Clamp() {
  // std::clamp requires ordered bounds, which the inner max guarantees.
  x_ = std::clamp(x_, min_x_, std::max(min_x_, max_x_));
  y_ = std::clamp(y_, min_y_, std::max(min_y_, max_y_));
}

void MouseDriver::MoveTo(int x, int y) {
  x_ = x, y_ = y;
  Clamp();
}

void MouseDriver::SetButton(int button, bool down) {
  if (button < 0 || button > 1) return;
  int bit = 1 << button;
  bool was = buttons_ & bit;
  // Repeating the current state is no press or release, so the logs count only real changes.
  if (down == was) return;
  ButtonLog& log = down ? press_[button] : release_[button];
  ++log.count;
  log.x = x_, log.y = y_;
  buttons_ = down ? buttons_ | bit : buttons_ & ~bit;
}

void MouseDriver::Call(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
  if (!installed_) {
    if (ax == 0) ax = 0;
    return;
  }
  switch (ax) {
    case 0:  // reset: presence and button count; cursor off, defaults back
      backend_->Poll(false);
      ax = -1, bx = 2;
      // The cursor shows at 0 and the counter never rises above it. After a reset (-1) and two
      // hides it stands at -3, so three shows are needed.
      show_count_ = -1;
      min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 399;
      press_[0] = press_[1] = release_[0] = release_[1] = ButtonLog{};
      Clamp();
      break;
    case 1:  // show cursor
      if (show_count_ < 0) ++show_count_;
      break;
    case 2:  // hide cursor
      --show_count_;
      break;
    case 3:  // position and buttons
      backend_->Poll(true);
      bx = static_cast<int16_t>(buttons_), cx = static_cast<int16_t>(x_),
      dx = static_cast<int16_t>(y_);
      break;
    case 4:  // move cursor
      MoveTo(cx, dx);
      break;
    case 5:
    case 6: {  // press / release information
      backend_->Poll(false);
      int b = bx == 1 ? 1 : 0;
      // The log must be picked before AX, which holds the function number, is overwritten with the
      // button state.
      ButtonLog& log = ax == 5 ? press_[b] : release_[b];
      ax = static_cast<int16_t>(buttons_);
      bx = static_cast<int16_t>(log.count);
      cx = static_cast<int16_t>(log.x), dx = static_cast<int16_t>(log.y);
      // Reading clears the count but keeps the position, so the next call still reports where the
      // last press or release happened.
      log.count = 0;
      break;
    }
    case 7:
      // The limits may come in either order: CX = 600, DX = 100 allows 100 to 600, and a pointer
      // at 50 moves to 100 at once.
      min_x_ = std::min(cx, dx), max_x_ = std::max(cx, dx);
      Clamp();
      break;
    case 8:
      min_y_ = std::min(cx, dx), max_y_ = std::max(cx, dx);
      Clamp();
      break;
    case 0x0A:
      screen_mask_ = static_cast<uint16_t>(cx), cursor_mask_ = static_cast<uint16_t>(dx);
      break;
    default:
      break;
  }
}

// ---- printer ----------------------------------------------------------------

void PrinterPort::Send(uint8_t byte) { bytes_.push_back(byte); }

uint16_t PrinterPort::Sense() {
  backend_->Poll(false);
  return ready_ ? 0x0100 : 0x0000;
}

// ---- machine ----------------------------------------------------------------

Machine::Machine(Backend* backend) : backend_(backend) {
  console_ = std::make_unique<Console>(*this);
  dos_ = std::make_unique<Dos>(*this);
  // Attaching comes last, so the back end receives a machine whose console and DOS services
  // already exist.
  backend_->Attach(*this);
}

Machine::~Machine() = default;

void Machine::Int6F(Registers& r) {
  if (converter) converter->Int6F(r.ax);
}

namespace {
Machine* g_current = nullptr;
}

Machine& machine() {
  if (!g_current) std::abort();  // a program ran without a machine bound
  return *g_current;
}

// Keeping the previous machine lets scopes nest; they must end in reverse order for the right one
// to come back.
MachineScope::MachineScope(Machine& m) : previous_(g_current) { g_current = &m; }
MachineScope::~MachineScope() { g_current = previous_; }

}  // namespace platform
