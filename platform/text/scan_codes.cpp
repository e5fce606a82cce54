/*
 * Finds the key for a character by its place in strings that follow the keyboard rows: the row's
 * first scan code plus the index, so 'w' and 'W' both give 11h.
 */
#include "platform/text/scan_codes.h"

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
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == c || (shifted[r][i] && static_cast<int>(i) < 12 && shifted[r][i] == c))
        return static_cast<uint8_t>(starts[r] + i);
  }
  // 03h becomes 'c' and gives 2Bh. Codes 08h, 09h and 0Dh were already taken above as Backspace,
  // Tab and Return.
  if (c >= 1 && c <= 26) return ForAscii(static_cast<unsigned char>('a' + c - 1));  // CTRL+letter
  return kNone;
}
}  // namespace scan

}  // namespace platform
