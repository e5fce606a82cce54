/*
 * Turns single-byte and two-byte character codes into UTF-8 strings. Single-byte codes are settled
 * by range checks, two fixed tables and a small encoder. Two-byte codes go through one iconv
 * descriptor, opened on first use, and each result is kept in a table, so a pair is converted only
 * once.
 */
#include "platform/charset.h"

#include <iconv.h>

#include <array>
#include <mutex>

namespace platform {

namespace {

// 80h-9Fh and E0h-FFh of the ANK set: block elements, frame pieces, card
// suits and the units. 円年月日時分秒 are one cell on the PC-9801 but wide in a
// terminal, so they are drawn as narrow substitutes that keep the columns.
const char* const kHigh80[32] = {
    "▁", "▂", "▃", "▄", "▅", "▆", "▇", "█", "▏", "▎", "▍", "▌", "▋", "▊", "▉", "┼",
    "┴", "┬", "┤", "├", "▔", "─", "│", "▕", "┌", "┐", "└", "┘", "╭", "╮", "╰", "╯"};
const char* const kHighE0[32] = {
    "═", "╞", "╪", "╡", "◢", "◣", "◥", "◤", "♠", "♥", "♦", "♣", "●", "○", "╱", "╲",
    "╳", "¥", "y", "m", "d", "h", "'", "\"", " ", " ", " ", " ", "\\", " ", " ", " "};

// Emits at most three bytes, so cp must stay below 0x10000.
std::string Utf8Of(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | cp >> 6);
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | cp >> 12);
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

std::string Cp932(uint8_t lead, uint8_t trail) {
  static std::mutex mu;
  static iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) return "  ";
  std::lock_guard<std::mutex> lock(mu);
  char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  char out[16];
  char* src = in;
  char* dst = out;
  size_t src_left = 2, dst_left = sizeof out;
  // Puts the shared descriptor back in its initial state, so an earlier failed conversion cannot
  // affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1)) return "  ";
  // iconv writes no terminator; the length is the space used, so 13 bytes left of 16 means a
  // 3-byte glyph.
  return std::string(out, sizeof out - dst_left);
}

}  // namespace

std::string AnkGlyph(uint8_t code) {
  if (code == 0x5C) return "¥";
  if (code >= 0x20 && code < 0x7F) return std::string(1, static_cast<char>(code));
  switch (code) {
    case 0x1C: return "→";
    case 0x1D: return "←";
    case 0x1E: return "↑";
    case 0x1F: return "↓";
    default: break;
  }
  // Half-width katakana keep their order in Unicode: B1h gives U+FF61 + 10h = U+FF71.
  if (code >= 0xA1 && code <= 0xDF) return Utf8Of(0xFF61 + (code - 0xA1));
  if (code >= 0x80 && code <= 0x9F) return kHigh80[code - 0x80];
  if (code >= 0xE0) return kHighE0[code - 0xE0];
  return " ";
}

std::string KanjiGlyph(uint8_t lead, uint8_t trail) {
  static std::array<std::string, 65536> cache;
  static std::array<bool, 65536> known{};
  // Lead 88h and trail 9Fh give index 889Fh; the blanks of a failed conversion are kept too.
  unsigned idx = lead << 8 | trail;
  if (!known[idx]) {
    cache[idx] = Cp932(lead, trail);
    known[idx] = true;
  }
  return cache[idx];
}

}  // namespace platform
