// Inside the text room: CP932 as glibc's iconv reads and writes it, in tables
// generated at build time (tools/make_cp932_table.cpp), so that the programs
// convert Shift-JIS without iconv.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::cp932 {

// Each byte alone: 0 invalid, 1 a character of its own (kByteChar), 2 the
// lead of a pair.
extern const uint8_t kByteKind[256];
extern const char16_t kByteChar[256];
// A lead (80h-FFh) and any byte: the character of the pair, 0 for none.
extern const char16_t kPairChar[128 * 256];
// Every code point CP932 has, sorted: (code point << 16) | its bytes (one or
// a lead and a trail).
extern const uint32_t kEncode[];
extern const size_t kEncodeSize;

// The character that starts at bytes[i], as iconv reads it: its code point
// and the bytes it takes; 0 taken where iconv would fail.
struct Decoded {
  char32_t cp = 0;
  size_t taken = 0;
};
Decoded DecodeAt(std::string_view bytes, size_t i);
// The CP932 bytes of a code point; "" when CP932 has none.
std::string Encode(char32_t cp);

}  // namespace platform::cp932
