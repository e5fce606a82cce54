// What the PC-9801 shows for each text VRAM code, as UTF-8 for a terminal or a
// test: the single-byte ANK set (graphic characters included) and the two-byte
// characters (JIS X 0208, NEC row 13 and the PC-9801's own rows 0x8540-0x86FC).
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// The glyph of a single-byte code; always one cell wide.
std::string AnkGlyph(uint8_t code);
// The glyph of a two-byte Shift-JIS character; two cells wide: one wide
// character, or two narrow ones (a narrow symbol and a blank, a line-drawing
// character and the line that joins it to the next cell). An undefined code
// gives two blanks.
std::string KanjiGlyph(uint8_t lead, uint8_t trail);

// Cells a code point takes in a terminal: 2 for East Asian wide and full-width
// characters, 0 for combining marks and controls, 1 for the rest (ambiguous
// width counts as narrow, as in glibc's UTF-8 locales).
int CellWidth(char32_t cp);

}  // namespace platform
