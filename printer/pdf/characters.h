// The characters the printers print for the codes they are sent: the
// PC-9801's single-byte set, and JIS X 0208 with, on the NEC printer, the
// PC-9801's own rows.
#pragma once
#include <cstdint>

namespace pdf_printer {

// A single-byte code (20h and up); a code that prints nothing gives a blank.
char32_t AnkCharacter(uint8_t code);

// The character of a JIS code pair, 0 when the set has none there.
// nec_rows: rows 9 to 13 as the PC-9801 has them (its half-width forms, its
// line drawing, the NEC special characters); without them only the rows of
// JIS X 0208 itself.
char32_t KanjiCharacter(uint8_t j1, uint8_t j2, bool nec_rows);

}  // namespace pdf_printer
