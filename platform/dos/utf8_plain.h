// The quick way of the code page 932 converter through plain UTF-8 text:
// ASCII and the characters of Japanese text that never join another into one
// on the screen, each converted on its own when what follows it is such a
// character too, without looking for the sequences of the general way.
#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform::utf8_plain {

// Characters of Japanese text that never join another into one on the
// screen (kana, kanji, full-width and half-width forms): a cluster ends
// between two of them without asking utf8proc.
constexpr bool StandsAlone(char32_t cp) {
  return (cp >= 0x3000 && cp <= 0x3029) || (cp >= 0x3030 && cp <= 0x3098) ||
         (cp >= 0x309B && cp <= 0x30FF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
         (cp >= 0xFF01 && cp <= 0xFF9D);
}

// StandsAlone over the first plane by blocks of 64 code points: each
// block's kind, and the mask of each kind (a few: none, all, and the blocks
// where the ranges begin or end).
struct AloneBlocks {
  std::array<uint8_t, 1024> kind{};
  std::array<uint64_t, 8> masks{};
};
constexpr AloneBlocks MakeAloneBlocks() {
  AloneBlocks t;
  size_t kinds = 1;  // masks[0] = 0: none of the block
  for (uint32_t b = 0; b < t.kind.size(); ++b) {
    uint64_t m = 0;
    for (uint32_t k = 0; k < 64; ++k)
      if (StandsAlone(b * 64 + k)) m |= uint64_t{1} << k;
    size_t j = 0;
    while (j < kinds && t.masks[j] != m) ++j;
    if (j == kinds) t.masks[kinds++] = m;
    t.kind[b] = static_cast<uint8_t>(j);
  }
  return t;
}
inline constexpr AloneBlocks kAloneBlocks = MakeAloneBlocks();

// StandsAlone for a code point below 10000h, without a branch for each
// range: Japanese text mixes them from one character to the next.
inline bool StandsAloneQuick(uint32_t cp) {
  return kAloneBlocks.masks[kAloneBlocks.kind[cp >> 6]] >> (cp & 63) & 1;
}

// Converts from p[i] on, up to n, into out (room for n - i + 8 bytes: ASCII
// goes eight bytes at a time): ASCII as it is, and each character that
// stands alone as answer_for(cp) gives it (two bytes, or 100h | one byte),
// as long as what follows is one of them too. The last character is held
// back, since what follows it is not known to be one. Returns where the
// general way goes on; written is the number of bytes put out.
template <typename AnswerFor>
size_t ConvertRun(const unsigned char* p, size_t i, size_t n, char* out, size_t& written,
                  AnswerFor answer_for) {
  constexpr uint64_t kHigh = 0x8080808080808080u;
  char* o = out;
  size_t last = i;  // where the last character put out starts, and its bytes
  char* last_out = o;
  while (i < n) {
    if (p[i] < 0x80) {
      if (std::endian::native == std::endian::little && i + 8 <= n) {
        // Eight bytes are copied; the run goes as far as the first that
        // is not ASCII (past the run, the bytes are written over later).
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        std::memcpy(o, &w, 8);
        const size_t k = static_cast<size_t>(std::countr_zero(w & kHigh)) / 8;
        last = i + k - 1, last_out = o + k - 1;
        i += k, o += k;
      } else {
        last = i, last_out = o;
        *o++ = static_cast<char>(p[i++]);
      }
      continue;
    }
    if (i + 3 > n) break;
    const uint32_t b0 = p[i], b1 = p[i + 1], b2 = p[i + 2];
    if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) break;
    const uint32_t cp = (b0 & 0x0F) << 12 | (b1 & 0x3F) << 6 | (b2 & 0x3F);
    if (!StandsAloneQuick(cp)) break;
    const uint16_t answer = answer_for(cp);
    last = i, last_out = o;
    // Both bytes are written, the first shifted out of the way for a
    // one-byte answer: no branch on the answer's length.
    const uint32_t two = answer > 0x1FF;
    o[0] = static_cast<char>(answer >> (two << 3));
    o[1] = static_cast<char>(answer);
    o += 1 + two;
    i += 3;
  }
  written = static_cast<size_t>(last_out - out);
  return last;
}

}  // namespace platform::utf8_plain
