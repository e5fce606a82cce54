/*
 * Converts single characters between CP932 bytes and code points by table lookup, holding no state
 * of its own. Failure shows as zero bytes taken when decoding and as an empty string when
 * encoding.
 */
#include <algorithm>

#include "platform/text/cp932_table.h"

namespace platform::cp932 {

Decoded DecodeAt(std::string_view bytes, size_t i) {
  unsigned char b = static_cast<unsigned char>(bytes[i]);
  if (b < 0x80) return {b, 1};
  switch (kByteKind[b]) {
    case 1: return {kByteChar[b], 1};
    case 2: {
      if (i + 1 >= bytes.size()) return {};
      char16_t c = kPairChar[(b - 0x80) * 256 + static_cast<unsigned char>(bytes[i + 1])];
      if (c) return {c, 2};
      return {};
    }
    default: return {};
  }
}

std::string Encode(char32_t cp) {
  if (cp < 0x80) return std::string(1, static_cast<char>(cp));
  if (cp > 0xFFFF) return "";
  const uint32_t* end = kEncode + kEncodeSize;
  // The zero low half sorts this key at or before an entry for cp, so the search stops on that
  // entry if there is one.
  const uint32_t* it = std::lower_bound(kEncode, end, static_cast<uint32_t>(cp) << 16);
  if (it == end || (*it >> 16) != cp) return "";
  uint32_t code = *it & 0xFFFF;
  if (code <= 0xFF) return std::string(1, static_cast<char>(code));
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

}  // namespace platform::cp932
