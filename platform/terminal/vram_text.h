// Characters of an outside program's terminal output as text VRAM words, the
// way a program on the PC-9801 would have put them there: a one-cell
// character as a single-byte code (ASCII, half-width katakana, the ANK set's
// graphic characters), a two-cell one as a Shift-JIS character. A two-cell
// character without a Shift-JIS form shows as 〓; a one-cell character
// without a single-byte form as its plain-ASCII spelling where it has one
// letter (é as e), else as "?".
#pragma once
#include <cstdint>

namespace platform::terminal {

struct VramChar {
  uint16_t left = 0x20;  // the word of the first cell
  uint16_t right = 0;    // the word of the second cell of a two-cell character
  bool two_cells = false;
};

// cells: how many cells the terminal gives the character (1 or 2).
VramChar VramCharOf(char32_t cp, int cells);

}  // namespace platform::terminal
