/*
 * Maps characters to scan codes and serves a program's keyboard calls from a queue of key words.
 * Those calls poll the back end before they look at the queue or the shift byte, so input it feeds
 * in during the poll counts at once. Taking a key, emptying a filled queue or altering the shift
 * byte moves the generation; looking does not.
 */
#include "platform/machine/keyboard_bios.h"

#include "platform/backend.h"

namespace platform {

namespace scan {
uint8_t ForAscii(unsigned char c) {
  static const char* rows[] = {"1234567890-^\\", "qwertyuiop@[", "asdfghjkl;:]", "zxcvbnm,./"};
  static const uint8_t starts[] = {0x01, 0x10, 0x1D, 0x29};
  static const char* shifted[] = {"!\"#$%&'()~=|", "QWERTYUIOP`{", "ASDFGHJKL+*}", "ZXCVBNM<>?"};
  if (c == ' ') return kSpace;
  if (c == '\r') return kReturn;
  if (c == 0x1B) return kEsc;
  if (c == '\t') return kTab;
  if (c == 0x08) return kBackspace;
  if (c == '_') return 0x33;
  for (int r = 0; r < 4; ++r) {
    // The test for a non-zero shifted character keeps code 0 from matching the end of the shorter
    // first row.
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == c || (shifted[r][i] && static_cast<int>(i) < 12 && shifted[r][i] == c))
        return static_cast<uint8_t>(starts[r] + i);
  }
  // 08h, 09h and 0Dh were answered above as keys of their own. Code 03h becomes 'c', third in the
  // row that starts at 29h, so 2Bh.
  if (c >= 1 && c <= 26) return ForAscii(static_cast<unsigned char>('a' + c - 1));  // CTRL+letter
  return kNone;
}
}  // namespace scan

uint16_t KeyboardBios::Take() {
  backend_->Poll(buffer_.empty());
  while (buffer_.empty()) backend_->WaitInput();
  uint16_t k = buffer_.front();
  buffer_.pop_front();
  ++generation_;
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
  // Polled first, so that keys the back end delivers now are dropped too.
  backend_->Poll(false);
  if (!buffer_.empty()) ++generation_;
  buffer_.clear();
}

void KeyboardBios::SetShift(uint8_t bits, bool down) {
  uint8_t was = shift_;
  shift_ = static_cast<uint8_t>(down ? shift_ | bits : shift_ & ~bits);
  if (shift_ != was) ++generation_;
}

}  // namespace platform
