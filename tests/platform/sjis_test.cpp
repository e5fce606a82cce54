// The UTF-8 codec and the cut that keeps two-byte characters whole.
#include "platform/text/sjis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(CutBytes, KeepsTwoByteCharactersWhole) {
  const std::string kanji = "\x8A\xBF";  // one two-byte character
  struct Case {
    std::string text;
    size_t n;
    std::string cut;
  } cases[] = {
      {"ABCDEFGHIJ", 8, "ABCDEFGH"},
      {"ABC", 8, "ABC"},
      {"ABCDEFG" + kanji, 8, "ABCDEFG"},  // the character the limit cuts is left out
      {"ABCDEF" + kanji + "X", 8, "ABCDEF" + kanji},
      {kanji + kanji, 3, kanji},
      {"AB\x8A", 3, "AB\x8A"},  // a lead byte at the very end counts as one byte
      {"", 3, ""},
      {"ABC", 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(CutBytes(c.text, c.n), c.cut) << c.text << " " << c.n;
}

TEST(Utf8, EncodesAndDecodesEveryLength) {
  for (char32_t cp : {U'A', U'\u00E9', U'\u3042', U'\uFF71', U'\U0001F600'}) {
    std::string bytes = EncodeUtf8(cp);
    Utf8Char u = DecodeUtf8(bytes + "x");
    EXPECT_EQ(u.status, Utf8Char::kValid);
    EXPECT_EQ(u.cp, cp);
    EXPECT_EQ(u.size, bytes.size());
  }
  EXPECT_EQ(EncodeUtf8(U'\u3042'), "\xE3\x81\x82");
}

TEST(Utf8, TellsShortInvalidAndIllFormedApart) {
  struct Case {
    std::string bytes;
    Utf8Char::Status status;
    size_t size;
  } cases[] = {
      {"\xE3\x81", Utf8Char::kShort, 0},  // needs a third byte
      {"\xE3", Utf8Char::kShort, 0},
      {"\xE3\x41\x82", Utf8Char::kInvalid, 0},  // a follower that is not one
      {"\x81", Utf8Char::kInvalid, 0},          // a follower alone
      {"\xC0\x80", Utf8Char::kInvalid, 0},      // C0h and C1h start nothing
      {"\xF5\x80\x80\x80", Utf8Char::kInvalid, 0},
      {"\xE0\x80\x80", Utf8Char::kIllFormed, 3},      // overlong
      {"\xED\xA0\x80", Utf8Char::kIllFormed, 3},      // a surrogate
      {"\xF4\x90\x80\x80", Utf8Char::kIllFormed, 4},  // past U+10FFFF
      {"", Utf8Char::kInvalid, 0},
  };
  for (const Case& c : cases) {
    Utf8Char u = DecodeUtf8(c.bytes);
    EXPECT_EQ(u.status, c.status) << testing::PrintToString(c.bytes);
    EXPECT_EQ(u.size, c.size) << testing::PrintToString(c.bytes);
  }
}

TEST(Utf8, CodePointsStandInForWhatIsNoCharacter) {
  EXPECT_EQ(CodePoints("a\xE3\x81\x82"
                       "b"),
            U"a\u3042b");
  EXPECT_EQ(CodePoints("a\x81"
                       "b"),
            U"a\uFFFDb");
  EXPECT_EQ(CodePoints("\xED\xA0\x80"
                       "b"),
            U"\uFFFDb");
  EXPECT_EQ(CodePoints("a\xE3\x81"), U"a\uFFFD\uFFFD");
}

}  // namespace
}  // namespace platform
