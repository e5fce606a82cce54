/*
 * Turns typed or document text into numbers: ReadNumber parses a decimal value without ever
 * failing, and ReadLineNumber rounds it and checks its range.
 */
#include "VELKD/number.h"

#include "platform/text/rounding.h"

namespace velkd {

double ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  double value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + (text[i] - '0');
  if (i < text.size() && text[i] == '.') {
    double scale = 0.1;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, scale /= 10)
      value += (text[i] - '0') * scale;
  }
  return negative ? -value : value;
}

int32_t ReadLineNumber(std::string_view text) {
  // Rounding comes before the range check: 2.5 gives 2, 32767.4 still fits as 32767, and 32767.5
  // becomes 32768 and so gives kBeyondDocument.
  double n = platform::RoundHalfEven(ReadNumber(text));
  if (n < INT16_MIN || n > INT16_MAX) return kBeyondDocument;
  return static_cast<int32_t>(n);
}

}  // namespace velkd
