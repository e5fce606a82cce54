#include "platform/dos/utf8_measure.h"

#include <bit>

#include "platform/dos/utf8_plain.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif
#if __has_include(<sys/platform/x86.h>)
#if defined(__clang__)
#define _Bool bool  // the header's inline functions are written in C; GCC takes them
#endif
#include <sys/platform/x86.h>
#if defined(__clang__)
#undef _Bool
#endif
#endif

namespace platform::utf8_plain {
namespace {

// The width of the 3-byte character at p that stands alone; 0 for anything else.
int PlainWidth(const unsigned char* p) {
  if ((p[0] & 0xF0) != 0xE0 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return 0;
  const char32_t cp = (p[0] & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
  return StandsAlone(cp) ? Cp932Width(cp) : 0;
}

bool IsLineEnd(unsigned char b) { return b == '\n' || b == '\r'; }

// A byte in each of 32 lanes: the steps' constants, loaded once and read by
// the compares from memory (the compiler would build each again from its
// byte at every step, since they outnumber the registers).
struct alignas(32) Splat {
  unsigned char b[32];
};
template <unsigned char B>
constexpr Splat MakeSplat() {
  Splat s{};
  for (unsigned char& x : s.b) x = B;
  return s;
}
template <unsigned char B>
inline constexpr Splat kSplat = MakeSplat<B>();

#if defined(__SSE2__)
template <unsigned char B>
__m128i Set() {
  __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(kSplat<B>.b));
  asm("" : "+x"(v));  // kept as loaded, not made again from the byte at every step
  return v;
}
// 0xFF in the lanes where Lo <= v <= Hi, the bytes taken unsigned: v - Lo
// (wrapping) is at most Hi - Lo.
template <unsigned char Lo, unsigned char Hi>
__m128i Between(__m128i v) {
  return _mm_cmpeq_epi8(_mm_subs_epu8(_mm_sub_epi8(v, Set<Lo>()), Set<Hi - Lo>()),
                        _mm_setzero_si128());
}
template <unsigned char B>
__m128i Is(__m128i v) {
  return _mm_cmpeq_epi8(v, Set<B>());
}
unsigned Bits(__m128i v) { return static_cast<unsigned>(_mm_movemask_epi8(v)); }
__m128i Load(const unsigned char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
#endif

#if defined(__SSE2__)
// Where a measure stands: the next byte, the form's length so far, where its
// line being measured starts, and the continuation bytes owed by a character
// of the last step.
struct Walk {
  size_t i = 0, len = 0, line = 0;
  uint32_t carry = 0;
};

// Whether the bytes of a step of kStep bytes are whole 3-byte characters (bits
// high: bytes that are not ASCII, lead: first bytes, cont: continuation
// bytes), with the continuation bytes the last step owed (carry, then those
// this step owes the next).
template <int kStep>
bool WholeCharacters(uint32_t high, uint32_t lead, uint32_t cont, uint32_t& carry) {
  const uint64_t owed = uint64_t{lead} << 1 | uint64_t{lead} << 2 | carry;
  if ((lead | cont) != high || cont != (owed & ((uint64_t{1} << kStep) - 1))) return false;
  carry = static_cast<uint32_t>(owed >> kStep);
  return true;
}

// Appends the line ends of the step at p + i (bits: which of its bytes), each
// at len plus at(j), its offset in the step's form; false for a line longer
// than longest. line is where the line being measured starts.
template <typename At>
bool StepLineEnds(uint32_t bits, At at, const unsigned char* p, size_t i, int64_t base, size_t len,
                  size_t longest, size_t& line, std::vector<LineEndByte>& ends) {
  for (; bits; bits &= bits - 1) {
    const int j = std::countr_zero(bits);
    const size_t offset = len + at(j);
    if (offset - line > longest) return false;
    ends.push_back({base + static_cast<int64_t>(offset), static_cast<char>(p[i + j])});
    line = offset + 1;
  }
  return true;
}

// The measure 16 bytes at a step (see Measure): false for text it refuses.
bool Steps16(const unsigned char* p, size_t n, int64_t base, size_t longest, Walk& w,
             std::vector<LineEndByte>& ends) {
  size_t i = w.i, len = w.len, line = w.line;
  uint32_t carry = w.carry;
  // Sixteen bytes at a step, as long as the step's characters may reach two
  // bytes past it and the rest holds a whole character for the end's rule.
  for (; i + 32 <= n; i += 16) {
    const __m128i v0 = Load(p + i);
    const unsigned high = Bits(v0);
    const unsigned lines = Bits(_mm_or_si128(Is<'\n'>(v0), Is<'\r'>(v0)));
    const auto same = [](int j) { return static_cast<size_t>(j); };
    if (high == 0 && carry == 0) {
      if (!StepLineEnds(lines, same, p, i, base, len, longest, line, ends)) return false;
      len += 16;
      if (len - line > longest) return false;
      continue;
    }
    const __m128i lead_v = Between<0xE0, 0xEF>(v0);
    const unsigned lead = Bits(lead_v), cont = Bits(Between<0x80, 0xBF>(v0));
    if (!WholeCharacters<16>(high, lead, cont, carry)) return false;
    // Each character's first byte must be one of a character that stands
    // alone: kanji by that byte alone, the rest by the bytes behind it too.
    const __m128i v1 = Load(p + i + 1), v2 = Load(p + i + 2), zero = _mm_setzero_si128();
    __m128i half = zero;
    if ((Bits(Between<0xE5, 0xE9>(v0)) & lead) != lead) {
      const __m128i ef = Is<0xEF>(v0);
      half = _mm_and_si128(ef, _mm_or_si128(_mm_and_si128(Is<0xBD>(v1), Between<0xA1, 0xBF>(v2)),
                                            _mm_and_si128(Is<0xBE>(v1), Between<0x80, 0x9D>(v2))));
      const __m128i marks = _mm_or_si128(_mm_and_si128(Is<0x80>(v1), Between<0xAA, 0xAF>(v2)),
                                         _mm_and_si128(Is<0x82>(v1), Between<0x99, 0x9A>(v2)));
      const __m128i kana =
          _mm_andnot_si128(marks, _mm_and_si128(Is<0xE3>(v0), Between<0x80, 0x83>(v1)));
      const __m128i kanji = _mm_or_si128(Between<0xE5, 0xE9>(v0),
                                         _mm_and_si128(Is<0xE4>(v0), Between<0xB8, 0xBF>(v1)));
      const __m128i wide = _mm_and_si128(
          ef, _mm_or_si128(_mm_and_si128(Is<0xBC>(v1), Between<0x81, 0xBF>(v2)), Is<0xBD>(v1)));
      const __m128i alone = _mm_or_si128(_mm_or_si128(kana, kanji), _mm_or_si128(wide, half));
      if ((Bits(alone) & lead) != lead) return false;
    }
    // The widths in the form: ASCII 1, a character's first byte 2 (1 for the
    // half-width katakana), the bytes behind it 0.
    const __m128i one = Set<1>();
    const __m128i width =
        _mm_sub_epi8(_mm_add_epi8(_mm_and_si128(_mm_cmpgt_epi8(v0, Set<0xFF>()), one),
                                  _mm_and_si128(lead_v, Set<2>())),
                     _mm_and_si128(half, one));
    if (lines) {
      // Each line end's offset: the widths before it, summed in four steps.
      __m128i sum = width;
      sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 1));
      sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 2));
      sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 4));
      sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 8));
      alignas(16) unsigned char upto[16];
      _mm_store_si128(reinterpret_cast<__m128i*>(upto), sum);
      const auto before = [&upto](int j) { return static_cast<size_t>(upto[j]) - 1; };
      if (!StepLineEnds(lines, before, p, i, base, len, longest, line, ends)) return false;
    }
    const __m128i total = _mm_sad_epu8(width, zero);
    len += static_cast<size_t>(_mm_cvtsi128_si32(total) + _mm_extract_epi16(total, 4));
    if (len - line > longest) return false;
  }
  w = {i, len, line, carry};
  return true;
}

#if defined(__x86_64__) || defined(__i386__)
#define VELK_MEASURE_AVX2 1
// Whether the processor and the system run AVX2, as glibc found at the
// program's start. The compiler's own test links a constructor that asks the
// processor again on every start: a dozen cpuid instructions, each a trap to
// the host in a virtual machine (about 50 us in all).
bool HasAvx2() {
#if defined(CPU_FEATURE_ACTIVE)
  return CPU_FEATURE_ACTIVE(AVX2);
#else
  return __builtin_cpu_supports("avx2");
#endif
}
// The same 32 bytes at a step, where the processor has AVX2.
template <unsigned char B>
__attribute__((target("avx2"))) __m256i Set32() {
  __m256i v = _mm256_load_si256(reinterpret_cast<const __m256i*>(kSplat<B>.b));
  asm("" : "+x"(v));  // kept as loaded, not made again from the byte at every step
  return v;
}
template <unsigned char Lo, unsigned char Hi>
__attribute__((target("avx2"))) __m256i Between32(__m256i v) {
  return _mm256_cmpeq_epi8(_mm256_subs_epu8(_mm256_sub_epi8(v, Set32<Lo>()), Set32<Hi - Lo>()),
                           _mm256_setzero_si256());
}
template <unsigned char B>
__attribute__((target("avx2"))) __m256i Is32(__m256i v) {
  return _mm256_cmpeq_epi8(v, Set32<B>());
}
__attribute__((target("avx2"))) uint32_t Bits32(__m256i v) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(v));
}
__attribute__((target("avx2"))) __m256i Load32(const unsigned char* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// By a first byte's low four bits: the range of the second byte of a
// character that stands alone (E3: kana and marks, E4-E9: kanji, EF: full-
// and half-width forms), twice over for the two halves of a step; an empty
// range for the rest.
alignas(32) constexpr unsigned char kLeastSecond[32] = {
    0xFF, 0xFF, 0xFF, 0x80, 0xB8, 0x80, 0x80, 0x80, 0x80, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xBC,
    0xFF, 0xFF, 0xFF, 0x80, 0xB8, 0x80, 0x80, 0x80, 0x80, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xBC};
alignas(32) constexpr unsigned char kMostSecond[32] = {
    0x00, 0x00, 0x00, 0x83, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF, 0x00, 0x00, 0x00, 0x00, 0x00, 0xBE,
    0x00, 0x00, 0x00, 0x83, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF, 0x00, 0x00, 0x00, 0x00, 0x00, 0xBE};

__attribute__((target("avx2"))) bool Steps32(const unsigned char* p, size_t n, int64_t base,
                                             size_t longest, Walk& w,
                                             std::vector<LineEndByte>& ends) {
  size_t i = w.i, len = w.len, line = w.line;
  uint32_t carry = w.carry;
  for (; i + 48 <= n; i += 32) {
    const __m256i v0 = Load32(p + i);
    const uint32_t high = Bits32(v0);
    const uint32_t lines = Bits32(_mm256_or_si256(Is32<'\n'>(v0), Is32<'\r'>(v0)));
    const auto same = [](int j) { return static_cast<size_t>(j); };
    if (high == 0 && carry == 0) {
      if (!StepLineEnds(lines, same, p, i, base, len, longest, line, ends)) return false;
      len += 32;
      if (len - line > longest) return false;
      continue;
    }
    const __m256i lead_v = Between32<0xE0, 0xEF>(v0);
    const uint32_t lead = Bits32(lead_v), cont = Bits32(Between32<0x80, 0xBF>(v0));
    if (!WholeCharacters<32>(high, lead, cont, carry)) return false;
    const __m256i v1 = Load32(p + i + 1), v2 = Load32(p + i + 2), zero = _mm256_setzero_si256();
    __m256i half = zero;
    if ((Bits32(Between32<0xE5, 0xE9>(v0)) & lead) != lead) {
      // The second byte's range for each first byte, looked up by its low
      // four bits (none for the first bytes of no character that stands
      // alone), and the few third bytes that leave a range.
      const __m256i row = _mm256_and_si256(v0, Set32<0x0F>());
      const __m256i least = _mm256_shuffle_epi8(Load32(kLeastSecond), row),
                    most = _mm256_shuffle_epi8(Load32(kMostSecond), row);
      const __m256i in_range = _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_max_epu8(v1, least), v1),
                                                _mm256_cmpeq_epi8(_mm256_min_epu8(v1, most), v1));
      const __m256i ef = Is32<0xEF>(v0), be = Is32<0xBE>(v1);
      const __m256i marks = _mm256_and_si256(
          Is32<0xE3>(v0),
          _mm256_or_si256(_mm256_and_si256(Is32<0x80>(v1), Between32<0xAA, 0xAF>(v2)),
                          _mm256_and_si256(Is32<0x82>(v1), Between32<0x99, 0x9A>(v2))));
      const __m256i outside_forms =
          _mm256_and_si256(ef, _mm256_or_si256(_mm256_and_si256(Is32<0xBC>(v1), Is32<0x80>(v2)),
                                               _mm256_and_si256(be, Between32<0x9E, 0xBF>(v2))));
      half = _mm256_and_si256(
          ef, _mm256_or_si256(_mm256_and_si256(Is32<0xBD>(v1), Between32<0xA1, 0xBF>(v2)), be));
      const __m256i alone = _mm256_andnot_si256(_mm256_or_si256(marks, outside_forms), in_range);
      if ((Bits32(alone) & lead) != lead) return false;
    }
    const __m256i one = Set32<1>();
    const __m256i width =
        _mm256_sub_epi8(_mm256_add_epi8(_mm256_and_si256(_mm256_cmpgt_epi8(v0, Set32<0xFF>()), one),
                                        _mm256_and_si256(lead_v, Set32<2>())),
                        _mm256_and_si256(half, one));
    if (lines) {
      // The sums run within each half of 16 bytes; the second half adds the first's.
      __m256i sum = width;
      sum = _mm256_add_epi8(sum, _mm256_slli_si256(sum, 1));
      sum = _mm256_add_epi8(sum, _mm256_slli_si256(sum, 2));
      sum = _mm256_add_epi8(sum, _mm256_slli_si256(sum, 4));
      sum = _mm256_add_epi8(sum, _mm256_slli_si256(sum, 8));
      alignas(32) unsigned char upto[32];
      _mm256_store_si256(reinterpret_cast<__m256i*>(upto), sum);
      const auto before = [&upto](int j) {
        return static_cast<size_t>(upto[j]) + (j >= 16 ? upto[15] : 0u) - 1;
      };
      if (!StepLineEnds(lines, before, p, i, base, len, longest, line, ends)) return false;
    }
    const __m256i total = _mm256_sad_epu8(width, zero);
    len += static_cast<size_t>(_mm256_extract_epi64(total, 0) + _mm256_extract_epi64(total, 1) +
                               _mm256_extract_epi64(total, 2) + _mm256_extract_epi64(total, 3));
    if (len - line > longest) return false;
  }
  w = {i, len, line, carry};
  return true;
}
#endif
#endif

}  // namespace

bool Measure(std::string_view in, bool at_end, int64_t base, size_t longest, Measured& m,
             std::vector<LineEndByte>& ends, bool wide_steps) {
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  const size_t n = in.size(), ends_before = ends.size();
  auto fail = [&] {
    ends.resize(ends_before);
    return false;
  };
  size_t i = 0, len = 0;
  size_t line = 0;     // where the line being measured starts in the form
  unsigned carry = 0;  // continuation bytes owed by a character of the last step
  (void)wide_steps;
#if defined(__SSE2__)
  Walk w;
#if defined(VELK_MEASURE_AVX2)
  if (wide_steps && HasAvx2() && !Steps32(p, n, base, longest, w, ends)) return fail();
#endif
  if (!Steps16(p, n, base, longest, w, ends)) return fail();
  i = w.i, len = w.len, line = w.line, carry = w.carry;
#endif
  // The rest a character at a step; last is where the last whole character
  // starts, and its width.
  size_t last = SIZE_MAX;
  int last_width = 0;
  if (carry) {
    const size_t owed = carry == 1 ? 1 : 2, lead_at = i + owed - 3;
    for (size_t k = 0; k < owed; ++k)
      if ((p[i + k] & 0xC0) != 0x80) return fail();
    last = lead_at, last_width = PlainWidth(p + lead_at);
    i += owed;
  }
  while (i < n) {
    const unsigned char b = p[i];
    if (b < 0x80) {
      if (IsLineEnd(b)) {
        ends.push_back({base + static_cast<int64_t>(len), static_cast<char>(b)});
        line = len + 1;
      }
      last = i++, last_width = 1, ++len;
      if (len - line > longest) return fail();
      continue;
    }
    if (i + 3 > n) {
      // A character the end cuts, left for the next call; at the file's end
      // each of its bytes is a 〓, which the conversion makes.
      if (at_end || b < 0xE3 || (b > 0xE9 && b != 0xEF)) return fail();
      for (size_t k = i + 1; k < n; ++k)
        if ((p[k] & 0xC0) != 0x80) return fail();
      break;
    }
    const int width = PlainWidth(p + i);
    if (!width) return fail();
    last = i, last_width = width, len += static_cast<size_t>(width), i += 3;
    if (len - line > longest) return fail();
  }
  if (at_end) {
    m = {n, len};
    return true;
  }
  if (last == SIZE_MAX) {
    m = {0, 0};
    return true;
  }
  // The last whole character may join what follows: it goes with the next call.
  if (IsLineEnd(p[last])) ends.pop_back();
  m = {last, len - static_cast<size_t>(last_width)};
  return true;
}

}  // namespace platform::utf8_plain
