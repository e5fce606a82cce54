// The matching of Shift-JIS text, from a table, and the walk over display
// lines joined into text lines.
#include "toolkit/search/search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/sjis.h"

namespace {

using platform::Sjis;
using toolkit::FindText;
using toolkit::MakeSearchPattern;

struct Case {
  const char* text;
  const char* needle;
  int pos;  // byte offset of the match in the Shift-JIS text, -1 for none
  int len;
};

TEST(SearchMatch, WholeCharactersCaseAndWidthsFromATable) {
  const Case cases[] = {
      {"ア", "A", -1, 0},        // 83h 41h: never the second byte
      {"xアAx", "A", 3, 1},      // but the letter after it
      {"ソ\\", "\\", 2, 1},      // 83h 5Ch, then a real backslash
      {"xxabcxx", "ABC", 2, 3},  // letters in either case
      {"Hello", "hELLO", 0, 5},
      {"Ａ", "a", 0, 2},  // full-width letters as ASCII
      {"a", "Ａ", 0, 1},
      {"No.０７", "07", 3, 4},  // full-width digits
      {"ガ", "ｶﾞ", 0, 2},       // half-width kana and a sound mark
      {"xｶﾞy", "ガ", 1, 2},
      {"ﾊﾟﾝ", "パン", 0, 3},
      {"ｶﾞ", "カ", -1, 0},  // the composed character is not its base
      {"ｰ", "ー", 0, 1},
      {"コーヒー", "ｺｰﾋｰ", 0, 8},
      {"a　b", "a b", 0, 4},  // the ideographic space
      {"日本語のテキスト", "テキスト", 8, 8},
      {"日本語", "本", 2, 2},
      {"abc", "", -1, 0},  // an empty text never matches
      {"ab", "abc", -1, 0},
  };
  for (const Case& c : cases) {
    auto m = FindText(Sjis(c.text), MakeSearchPattern(Sjis(c.needle)));
    SCOPED_TRACE(std::string(c.text) + " / " + c.needle);
    if (c.pos < 0) {
      EXPECT_FALSE(m.has_value());
    } else {
      ASSERT_TRUE(m.has_value());
      EXPECT_EQ(m->pos, static_cast<size_t>(c.pos));
      EXPECT_EQ(m->len, static_cast<size_t>(c.len));
    }
  }
}

TEST(SearchMatch, FromAPositionAndALeadByteAtTheEnd) {
  auto p = MakeSearchPattern("ab");
  EXPECT_EQ(FindText("abab", p, 1)->pos, 2u);
  EXPECT_FALSE(FindText("abab", p, 3).has_value());
  // A lead byte alone at the end is a character of its own.
  EXPECT_EQ(FindText(std::string("x\x83"), MakeSearchPattern(std::string("\x83")))->pos, 1u);
}

// Display lines from a list; a line ending in '>' wraps into the next one
// (the '>' is not part of its text).
class Lines : public toolkit::DisplayLines {
 public:
  explicit Lines(std::vector<std::string> l) : l_(std::move(l)) {}
  int Count() const override { return static_cast<int>(l_.size()); }
  std::string Text(int n) override {
    std::string t = l_[static_cast<size_t>(n - 1)];
    if (!t.empty() && t.back() == '>') t.pop_back();
    return t;
  }
  bool Wraps(int n) override {
    const std::string& t = l_[static_cast<size_t>(n - 1)];
    return n < Count() && !t.empty() && t.back() == '>';
  }

 private:
  std::vector<std::string> l_;
};

std::string Found(Lines& lines, const char* needle, int current, bool forward) {
  auto m = toolkit::SearchLines(lines, MakeSearchPattern(needle), current, forward);
  if (!m) return "none";
  return std::to_string(m->line) + ":" + std::to_string(m->col) + "-" +
         std::to_string(m->end_line) + ":" + std::to_string(m->end_col) +
         (m->wrapped ? " wrapped" : "");
}

TEST(SearchLines, AcrossTheWrapForwardBackwardAndRound) {
  Lines lines({"one key>", "word here", "two", "a key", "word", "three keyword"});
  // "keyword" crosses the wrap of line 1 into 2; lines 4 and 5 are two lines.
  EXPECT_EQ(Found(lines, "keyword", 0, true), "1:5-2:5");
  EXPECT_EQ(Found(lines, "keyword", 1, true), "6:7-6:14");
  EXPECT_EQ(Found(lines, "keyword", 6, true), "1:5-2:5 wrapped");
  // From the wrapped piece's second line: the match begins on line 1, behind.
  EXPECT_EQ(Found(lines, "keyword", 2, true), "6:7-6:14");
  EXPECT_EQ(Found(lines, "keyword", 6, false), "1:5-2:5");
  EXPECT_EQ(Found(lines, "keyword", 2, false), "1:5-2:5");
  EXPECT_EQ(Found(lines, "keyword", 1, false), "6:7-6:14 wrapped");
  EXPECT_EQ(Found(lines, "KEY", 3, true), "4:3-4:6");
  EXPECT_EQ(Found(lines, "key", 6, false), "4:3-4:6");  // the last before line 6
  EXPECT_EQ(Found(lines, "absent", 3, true), "none");
  EXPECT_EQ(Found(lines, "absent", 0, false), "none");  // before the first line, backward
  EXPECT_EQ(Found(lines, "two", 0, false), "3:1-3:4 wrapped");
  EXPECT_EQ(Found(lines, "two", 3, true), "3:1-3:4 wrapped");  // only its own line
}

TEST(SearchLines, ALineThatWrapsPastTheLastIndexedLine) {
  Lines lines({"abc>", "def>"});  // the index ends inside the line
  EXPECT_EQ(Found(lines, "cd", 1, false), "1:3-2:2 wrapped");
  EXPECT_EQ(Found(lines, "ef", 2, true), "2:2-2:4 wrapped");
  Lines none({});
  EXPECT_EQ(Found(none, "a", 1, true), "none");
}

}  // namespace
