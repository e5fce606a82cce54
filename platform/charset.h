// What the PC-9801 shows for each text VRAM code, as UTF-8 for a terminal or a
// test: the single-byte ANK set (graphic characters included) and the two-byte
// characters (JIS X 0208, NEC row 13 and the PC-9801's own rows 0x8540-0x86FC).
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// The glyph of a single-byte code; always one cell wide.
std::string AnkGlyph(uint8_t code);
// The glyph of a two-byte Shift-JIS character; two cells wide. An undefined
// code gives two blanks.
std::string KanjiGlyph(uint8_t lead, uint8_t trail);

}  // namespace platform
