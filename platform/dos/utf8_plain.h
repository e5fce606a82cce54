// The quick way of the code page 932 converter through plain UTF-8 text:
// ASCII and the characters of Japanese text that never join another into one
// on the screen, each converted on its own when what follows it is such a
// character too, without looking for the sequences of the general way.
#pragma once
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

// The bytes p[0..3) in a word, the first in the low byte; p[3] must be
// readable too (it may be in the word's top byte).
inline uint32_t Load3(const unsigned char* p) {
  if constexpr (std::endian::native == std::endian::little) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w & 0xFFFFFF;
  }
  return p[0] | p[1] << 8 | p[2] << 16;
}

// Converts from p[i] on, up to n, into out (room for n - i + 8 bytes: ASCII
// goes eight bytes at a time): ASCII as it is, and each character that
// stands alone as its answer in `answers` (blocks of 256 code points: the
// bytes in the order they go out, the first in the low byte, 0 after a
// one-byte form; 0 for one not known yet or not standing alone, which
// miss(cp) looks at: it gives the answer, or 0 to leave it), as long as
// what follows is one of them too. The last character is held back, since
// what follows it is not known to be one. Returns where the general way
// goes on; written is the number of bytes put out.
template <typename Miss>
size_t ConvertRun(const unsigned char* p, size_t i, size_t n, char* out, size_t& written,
                  const uint16_t* const* answers, Miss miss) {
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
    // A run of characters of three bytes each (read four at a time).
    if (i + 4 > n) break;
    bool leave = false;
    for (;;) {
      const uint32_t w = Load3(p + i);
      if ((w & 0xC0C0F0) != 0x8080E0) {  // not the three bytes of a character
        leave = true;
        break;
      }
      const uint32_t cp = (w & 0x0F) << 12 | (w & 0x3F00) >> 2 | (w >> 16 & 0x3F);
      uint16_t answer = answers[cp >> 8][cp & 0xFF];
      if (!answer && !(answer = miss(cp))) {
        leave = true;
        break;
      }
      last = i, last_out = o;
      o[0] = static_cast<char>(answer);
      o[1] = static_cast<char>(answer >> 8);
      o += 1 + (answer > 0xFF);
      i += 3;
      if (i + 4 > n || p[i] < 0x80) break;
    }
    if (leave) break;
  }
  written = static_cast<size_t>(last_out - out);
  return last;
}

}  // namespace platform::utf8_plain
