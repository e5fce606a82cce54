// Where a line of text ends: the first CR or LF of some bytes (and DOS's
// end-of-text mark 1Ah, when asked), found in one pass 32 bytes at a step.
// Text is read a line at a time, and lines are short, so one pass costs less
// than a library search for each of the bytes.
#pragma once
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace line_end_detail {
#if defined(__SSE2__)
// The bits of the line-end bytes among the 16 at p.
template <bool kEofMark>
inline unsigned EndBits(const char* p) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i hit =
      _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
  if constexpr (kEofMark) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, _mm_set1_epi8('\x1A')));
  return static_cast<unsigned>(_mm_movemask_epi8(hit));
}
#endif

template <bool kEofMark>
inline size_t FirstLineEnd(std::string_view s) {
  const char* p = s.data();
  const size_t n = s.size();
  size_t i = 0;
#if defined(__SSE2__)
  // 32 bytes a step (lines are mostly longer than 16), then 16.
  for (; i + 32 <= n; i += 32)
    if (const unsigned bits = EndBits<kEofMark>(p + i) | EndBits<kEofMark>(p + i + 16) << 16)
      return i + static_cast<size_t>(__builtin_ctz(bits));
  if (i + 16 <= n) {
    if (const unsigned bits = EndBits<kEofMark>(p + i))
      return i + static_cast<size_t>(__builtin_ctz(bits));
    i += 16;
  }
#endif
  for (; i < n; ++i)
    if (p[i] == '\r' || p[i] == '\n' || (kEofMark && p[i] == '\x1A')) return i;
  return std::string_view::npos;
}
}  // namespace line_end_detail

// The index of the first CR or LF (or 1Ah with eof_mark) in s; npos for none.
inline size_t FirstLineEnd(std::string_view s, bool eof_mark = false) {
  return eof_mark ? line_end_detail::FirstLineEnd<true>(s)
                  : line_end_detail::FirstLineEnd<false>(s);
}

// Calls found(offset, byte) for each CR and LF of s in order, 16 bytes at a
// step: the line ends of many lines at once.
template <typename Found>
inline void ForEachLineEnd(std::string_view s, Found found) {
  const char* p = s.data();
  const size_t n = s.size();
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    for (unsigned bits = static_cast<unsigned>(
             _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf))));
         bits; bits &= bits - 1) {
      const size_t k = i + static_cast<size_t>(__builtin_ctz(bits));
      found(k, p[k]);
    }
  }
#endif
  for (; i < n; ++i)
    if (p[i] == '\r' || p[i] == '\n') found(i, p[i]);
}

}  // namespace platform
