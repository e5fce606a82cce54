// The code page 932 form of plain UTF-8 text measured rather than made: how
// long it is and where its line ends lie in it. A program that indexes the
// lines of a UTF-8 file needs only that for most of the file, and measuring
// goes 16 bytes at a step where converting goes a character at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/dos/text_form.h"

namespace platform::utf8_plain {

// The bytes of the code page 932 form of a character that stands alone on
// the screen (utf8_plain.h): one for the half-width katakana, two for the
// rest (a character the code page lacks is one 〓).
constexpr int Cp932Width(char32_t cp) { return cp >= 0xFF61 && cp <= 0xFF9D ? 1 : 2; }

struct Measured {
  size_t used = 0;    // the bytes of `in` taken, as Convert takes them
  size_t length = 0;  // the bytes of their code page 932 form
};

// Measures the code page 932 form that Cp932Converter::Convert(in, at_end)
// gives, when `in` holds only ASCII and 3-byte characters that stand alone
// (utf8_plain::StandsAlone): the bytes used (a call that is not at the end
// holds back the last whole character, which may join what follows, and a
// character the end cuts), their form's length, and each CR and LF, its
// offset in the form plus base appended to ends. False, with ends as they
// were, for any other text, which must be converted, and for text with a
// line longer than `longest` bytes in the form (whoever reads lines will read
// that one's bytes: converting at once costs less than measuring first).
// wide_steps false keeps to the steps every x86-64 processor has, which the
// wider steps of a processor with AVX2 must agree with.
bool Measure(std::string_view in, bool at_end, int64_t base, size_t longest, Measured& m,
             std::vector<LineEndByte>& ends, bool wide_steps = true);

}  // namespace platform::utf8_plain
