// The Shift-JIS conversions against glibc's iconv itself: every byte and
// every pair, every code point of the BMP, and strings of random pieces give
// what iconv's CP932 gives (with the same stand-ins where it fails).
#include <gtest/gtest.h>
#include <iconv.h>

#include <random>
#include <string>

#include "platform/text/sjis.h"

namespace {

// iconv over the whole string, with the conversions' stand-ins at a failure.
std::string Iconv(const std::string& in, bool to_sjis) {
  iconv_t cd = to_sjis ? iconv_open("CP932", "UTF-8") : iconv_open("UTF-8", "CP932");
  std::string out(in.size() * 4 + 8, '\0');
  char* src = const_cast<char*>(in.data());
  size_t src_left = in.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  while (src_left > 0) {
    if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1)) break;
    if (to_sjis) {
      *dst++ = '?', --dst_left;
      platform::Utf8Char u = platform::DecodeUtf8(std::string_view(src, src_left));
      size_t n = u.status == platform::Utf8Char::kShort ? src_left : u.size > 0 ? u.size : 1;
      src += n, src_left -= n;
    } else {
      for (char c : std::string("\xEF\xBF\xBD")) *dst++ = c, --dst_left;
      size_t n = platform::IsLeadByte(static_cast<unsigned char>(*src)) && src_left >= 2 ? 2 : 1;
      src += n, src_left -= n;
    }
  }
  iconv_close(cd);
  out.resize(out.size() - dst_left);
  return out;
}

TEST(Cp932, EveryByteAndPairReadsAsIconvReadsIt) {
  for (int a = 0x80; a < 0x100; ++a) {
    std::string one(1, static_cast<char>(a));
    ASSERT_EQ(platform::Utf8(one), Iconv(one, false)) << std::hex << a;
    for (int b = 0; b < 0x100; ++b) {
      std::string two = {static_cast<char>(a), static_cast<char>(b)};
      ASSERT_EQ(platform::Utf8(two), Iconv(two, false)) << std::hex << a << " " << b;
    }
  }
}

TEST(Cp932, EveryCodePointIsWrittenAsIconvWritesIt) {
  for (char32_t cp = 0x80; cp <= 0xFFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::string utf8 = platform::EncodeUtf8(cp);
    ASSERT_EQ(platform::Sjis(utf8), Iconv(utf8, true)) << std::hex << static_cast<int>(cp);
  }
  for (const char* odd : {"\xF0\x9F\x98\x80", "\xC0\x80", "\xED\xA0\x80", "\xE3\x81", "\xFF"})
    EXPECT_EQ(platform::Sjis(odd), Iconv(odd, true));
}

TEST(Cp932, RandomStringsConvertAsIconvConvertsThem) {
  std::mt19937 rng(932);
  for (int n = 0; n < 20000; ++n) {
    std::string bytes;
    for (int k = rng() % 12; k > 0; --k)
      bytes += static_cast<char>(rng() % 4 ? 0x80 + rng() % 128 : rng() % 128);
    ASSERT_EQ(platform::Utf8(bytes), Iconv(bytes, false));
    std::string text = platform::Utf8(bytes) + bytes;  // valid and broken UTF-8 mixed
    ASSERT_EQ(platform::Sjis(text), Iconv(text, true));
  }
}

}  // namespace
