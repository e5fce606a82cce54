// Numbers typed by the user or read from the document, as the DOS programs
// read them: leading blanks skipped, an optional sign, digits and a decimal
// part; anything else ends the number, and no number reads as 0.
#pragma once
#include <cstdint>
#include <string_view>

namespace velkd {

// The number at the start of text.
double ReadNumber(std::string_view text);

// A number that does not fit in 16 bits counts as lying beyond any document,
// in either direction, instead of ending the program with an overflow.
constexpr int32_t kBeyondDocument = 1 << 30;

// ReadNumber rounded to an integer (halves to the even neighbour);
// kBeyondDocument when it does not fit in 16 bits.
int32_t ReadLineNumber(std::string_view text);

}  // namespace velkd
