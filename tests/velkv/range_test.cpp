// The marked range: switching it on and off, following the cursor keys (a
// table of key sequences with the bounds and the TEMP1.TMP they give), the
// reverse colours, "C: COPY" and the hand-over mode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "viewer_fixture.h"

namespace {

using namespace viewer_test;

// 40 lines of 60 bytes "NN" + letters; line 3 holds two-byte characters at
// columns 4-7, and line 5 is 78 bytes and a two-byte character at columns
// 79-80, so that Right from column 79 goes on to the next row.
std::string Line(int n) {
  if (n == 3) return "abc" + platform::Sjis("漢字") + "def";
  std::string s = (n < 10 ? "0" : "") + std::to_string(n);
  const size_t length = n == 5 ? 78 : 60;
  for (int i = 0; s.size() < length; ++i) s += static_cast<char>('a' + i % 26);
  return n == 5 ? s + platform::Sjis("漢") : s;
}

// On and Copy only queue menu keys, in the same queue as hl.Key, so the order of the calls in a
// test is the order in which the viewer gets them. Nothing happens before Run.
class Range : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    std::string text;
    for (int n = 1; n <= 40; ++n) text += Line(n) + "\r\n";
    dir.Write("DOC.TXT", text);
  }
  Range& On() {
    Menu('S', 's');
    return *this;
  }
  Range& Copy() {
    Menu('S', 'c');
    return *this;
  }
};

struct Bounds {
  int start_line, end_line, start_col, end_col;
  bool operator==(const Bounds&) const = default;
};

// One row of the table. name becomes part of the test's name, so it has to be unique and made of
// letters and digits.
struct RangeCase {
  const char* name;
  std::vector<std::string> before;  // keys before range mode goes on
  std::vector<std::string> after;   // keys with the range following
  Bounds bounds;
  std::string temp;  // TEMP1.TMP
};

std::string Bytes(int n, int from, int to) { return Line(n).substr(from - 1, to - from); }
// Whole lines from to to, each with its CR LF.
std::string Lines(int from, int to) {
  std::string s;
  for (int n = from; n <= to; ++n) s += Line(n) + "\r\n";
  return s;
}

class RangeKeys : public Range, public ::testing::WithParamInterface<RangeCase> {};

// Moves to the start, switches the range on, moves on with the range following, then copies.
// Bounds and file are both checked, since the file has to hold just the bytes the bounds describe.
TEST_P(RangeKeys, GiveTheBoundsAndTheRangeFile) {
  const RangeCase& c = GetParam();
  for (const std::string& k : c.before) hl.Key(k);
  On();
  for (const std::string& k : c.after) hl.Key(k);
  Copy();
  platform::Outcome o = Run();
  const velkv::RangeState& r = v->Range;
  EXPECT_EQ((Bounds{r.RangeStartLine, r.RangeEndLine, r.RangeStartCol, r.RangeEndCol}), c.bounds);
  EXPECT_EQ(dir.Read("TEMP1.TMP"), c.temp);
  // 4 is the mode the copy leaves in the hand-over block; without a range it stays 0.
  EXPECT_EQ(o.block.HandOverMode, 4);
}

std::vector<std::string> N(int n, const std::string& key) {
  return std::vector<std::string>(n, key);
}
std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RangeKeys,
    ::testing::Values(
        RangeCase{"OnATwoByteCharacter",
                  Cat(N(2, kDown), N(3, kRight)),
                  {},
                  {3, 3, 4, 6},
                  platform::Sjis("漢") + "\r\n"},
        RangeCase{"RightThreeTimesThenLeft",
                  N(4, kRight),
                  Cat(N(3, kRight), {kLeft}),
                  {1, 1, 5, 8},
                  Bytes(1, 5, 8) + "\r\n"},
        RangeCase{"FiveBytes", N(4, kRight), N(4, kRight), {1, 1, 5, 10}, Bytes(1, 5, 10) + "\r\n"},
        RangeCase{"LeftShrinksFromTheEnd",
                  N(4, kRight),
                  Cat(N(4, kRight), N(2, kLeft)),
                  {1, 1, 5, 8},
                  Bytes(1, 5, 8) + "\r\n"},
        RangeCase{"LeftWidensAtTheStart",
                  N(4, kRight),
                  N(2, kLeft),
                  {1, 1, 3, 6},
                  Bytes(1, 3, 6) + "\r\n"},
        RangeCase{"OverTwoByteCharacters",
                  Cat(N(2, kDown), N(2, kRight)),
                  N(3, kRight),
                  {3, 3, 3, 9},
                  "c" + platform::Sjis("漢字") + "d\r\n"},
        RangeCase{"DownTwiceFromLine30",
                  Cat(Cat({kPageDown}, N(9, kDown)), N(4, kRight)),
                  N(2, kDown),
                  {30, 32, 5, 6},
                  Line(30).substr(4) + "\r\n" + Line(31) + "\r\n" + Bytes(32, 1, 6) + "\r\n"},
        RangeCase{"UpAboveTheStart",
                  N(9, kRight) /* line 1, col 10 */,
                  {kDown, kUp, kUp},
                  {1, 1, 10, 11},
                  Bytes(1, 10, 11) + "\r\n"},
        RangeCase{"UpExchangesTheColumns",
                  Cat({kDown}, N(9, kRight)),
                  Cat({kDown}, Cat(N(3, kLeft), {kUp})),
                  {2, 2, 7, 10},
                  Bytes(2, 7, 10) + "\r\n"},
        RangeCase{
            "LeftToTheRowAbove", {kDown}, {kLeft}, {1, 2, 80, 2}, "\r\n" + Bytes(2, 1, 2) + "\r\n"},
        RangeCase{"RightFromColumn80",
                  {kDown, kLeft},
                  {kRight},
                  {1, 2, 80, 2},
                  "\r\n" + Bytes(2, 1, 2) + "\r\n"},
        RangeCase{
            "RightFromColumn80OnTheStartLine", N(2, kDown), {kLeft, kRight}, {3, 3, 1, 2}, "a\r\n"},
        RangeCase{"UpOnLine1ShrinksTheEnd",
                  {},
                  {kDown, kDown, kUp, kUp, kUp},
                  {1, 1, 1, 2},
                  Bytes(1, 1, 2) + "\r\n"},
        RangeCase{"PageDownMovesTheEnd",
                  {},
                  {kPageDown},
                  {1, 21, 1, 2},
                  Lines(1, 20) + Bytes(21, 1, 2) + "\r\n"},
        RangeCase{"PageUpMovesTheStart",
                  Cat({kPageDown}, N(5, kDown)),
                  {kPageUp},
                  {6, 26, 1, 2},
                  Lines(6, 25) + Bytes(26, 1, 2) + "\r\n"},
        RangeCase{"AKeyThatCannotMoveLeavesIt",
                  {},
                  {kLeft, kPageUp},
                  {1, 1, 1, 2},
                  Bytes(1, 1, 2) + "\r\n"},
        RangeCase{"OffKeepsTheBounds",
                  N(4, kRight),
                  {kRight, kEsc},
                  {1, 1, 5, 7},
                  Bytes(1, 5, 7) + "\r\n"},
        // Started on line 8, column 5.
        RangeCase{"UpAboveAStartBelowLine1",
                  Cat(N(7, kDown), N(4, kRight)),
                  {kUp, kUp},
                  {6, 8, 5, 6},
                  Line(6).substr(4) + "\r\n" + Line(7) + "\r\n" + Bytes(8, 1, 6) + "\r\n"},
        RangeCase{"DownShrinksFromTheStart",
                  Cat(N(7, kDown), N(4, kRight)),
                  {kUp, kUp, kDown},
                  {7, 8, 5, 6},
                  Line(7).substr(4) + "\r\n" + Bytes(8, 1, 6) + "\r\n"},
        RangeCase{"DownShrinksToOneLine",
                  Cat(N(7, kDown), N(4, kRight)),
                  {kUp, kDown},
                  {8, 8, 5, 6},
                  Bytes(8, 5, 6) + "\r\n"},
        // From column 1 of line 3 to column 80
        // of line 2, inside the range.
        RangeCase{"LeftFromColumn1InsideTheRange",
                  {},
                  {kDown, kDown, kLeft},
                  {1, 2, 1, 81},
                  Line(1) + "\r\n" + Line(2) + "\r\n"},
        // From the two-byte character at
        // column 79 of line 5 to line 6.
        RangeCase{"RightAcrossRowsMovesTheEnd",
                  Cat(N(4, kDown), N(78, kRight)),
                  {kRight},
                  {5, 6, 79, 2},
                  platform::Sjis("漢") + "\r\n" + Bytes(6, 1, 2) + "\r\n"},
        RangeCase{"RightAcrossRowsMovesTheStart",
                  N(6, kDown),
                  Cat({kUp, kUp}, N(79, kRight)),
                  {6, 7, 1, 2},
                  Line(6) + "\r\n" + Bytes(7, 1, 2) + "\r\n"}),
    testsupport::CaseName);

TEST_F(Range, OnMarksTheCharacterInRedAndTheKeysShowItReversed) {
  Keys({kDown, kDown, kRight, kRight, kRight});
  On();
  Run();
  EXPECT_EQ(hl.ColourAt(6, 4), (platform::Headless::Colour{2, true, 3}));  // black on red
  EXPECT_EQ(hl.ColourAt(6, 5), (platform::Headless::Colour{2, true, 3}));
  EXPECT_EQ(hl.ColourAt(6, 6), (platform::Headless::Colour{7, false, 3}));
  // The flag is -1 while the range is on and 0 when it is off.
  EXPECT_EQ(v->Range.RangeActive, -1);

  Keys({kDown, kDown, kRight, kRight, kRight});
  On();
  Keys({kDown, kRight});
  Run();
  // Line 3 from column 4 and line 4 up to the cursor's column 5 in reverse.
  auto reverse = [&](int row, int col) { return hl.ColourAt(row, col).reverse; };
  EXPECT_FALSE(reverse(6, 3));
  EXPECT_TRUE(reverse(6, 4));
  EXPECT_TRUE(reverse(6, 80));
  EXPECT_TRUE(reverse(7, 1));
  EXPECT_TRUE(reverse(7, 5));
  EXPECT_FALSE(reverse(7, 6));
  EXPECT_FALSE(reverse(8, 1));

  Keys({kDown, kDown, kRight, kRight, kRight});
  On();
  Keys({kDown, kRight, kEsc});
  Run();
  // Esc takes the reverse colours away at once, while the bounds are kept for a later copy.
  EXPECT_FALSE(reverse(6, 4));
  EXPECT_FALSE(reverse(7, 1));
  EXPECT_EQ(v->Range.RangeActive, 0);
}

TEST_F(Range, PageKeysShowTheCharacterUnderTheCursorInFull) {
  // Started on "a" of line 1, the range ends behind column 1; after the page
  // key the cursor stands on 漢 of line 21, shown reversed in full.
  std::string text = "a\r\n";
  for (int n = 2; n <= 40; ++n) text += platform::Sjis("漢字") + std::to_string(n) + "\r\n";
  dir.Write("DOC.TXT", text);
  On();
  hl.Key(kPageDown);
  Run();
  EXPECT_EQ(v->Range.RangeEndLine, 21);
  // The stored end stays at 2, which is one byte of the two. Only the display is widened to the
  // full character.
  EXPECT_EQ(v->Range.RangeEndCol, 2);
  EXPECT_TRUE(hl.ColourAt(4, 1).reverse);
  EXPECT_TRUE(hl.ColourAt(4, 2).reverse) << "the second half too";
  EXPECT_FALSE(hl.ColourAt(4, 3).reverse);
}

TEST_F(Range, AStartInsideATwoByteCharacterShowsItWhole) {
  // Page Up keeps the column: the range then starts on the second half of 字
  // (columns 4-5) in line 1. The row shows whole characters, 字 in the
  // colours of the range it ends in; TEMP1.TMP keeps the bytes from column 5.
  const std::string kanji = platform::Sjis("a漢字仮名交じり文");
  std::string text;
  for (int n = 1; n <= 20; ++n) text += kanji + std::to_string(n) + "\r\n";
  text += Lines(21, 40);
  dir.Write("DOC.TXT", text);
  Keys({kPageDown});
  Times(4, kRight);
  On();
  Keys({kPageUp});
  Copy();
  Run();
  EXPECT_EQ(v->Range.RangeStartLine, 1);
  EXPECT_EQ(v->Range.RangeStartCol, 5);
  EXPECT_EQ(Row(4), "a漢字仮名交じり文1");
  EXPECT_FALSE(hl.ColourAt(4, 3).reverse);
  EXPECT_TRUE(hl.ColourAt(4, 4).reverse);
  EXPECT_TRUE(hl.ColourAt(4, 5).reverse);
  EXPECT_EQ(dir.Read("TEMP1.TMP").substr(0, 16), kanji.substr(4) + "1\r\n");
}

TEST_F(Range, CopyBeforeAnyRangeSaysSoAndWritesNothing) {
  Copy();
  platform::Outcome o = Run();
  EXPECT_EQ(Row(10), "07abcdef│範囲の設定がしてありません     │  pqrstuvwxyzabcdef");
  hl.Key(kEnter);
  Copy();
  hl.Key(kEnter);
  o = Run();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "TEMP1.TMP"));
  EXPECT_EQ(o.block.HandOverMode, 0);
  EXPECT_EQ(Row(12), Line(9));
}

TEST_F(Range, RangeFileIsMadeAfreshAndGoesToTheMainProgram) {
  // The old file is longer than the new range, so bytes left from it would show in the comparison
  // below.
  dir.Write("TEMP1.TMP", std::string(500, 'x'));
  dir.Write("VELK.EXE", "");
  On();
  Keys({kRight});
  Copy();
  Menu('F', 'q');
  platform::Outcome o = Run();
  ASSERT_EQ(o.kind, platform::Outcome::Kind::kStarted);
  EXPECT_EQ(o.started_program, "velk.exe");
  EXPECT_EQ(o.block.HandOverMode, 4);
  EXPECT_EQ(dir.Read("TEMP1.TMP"), "01\r\n");
}

TEST_F(Range, ARangeFileLinkedElsewhereBySomeoneElseIsRefused) {
  // A link planted where TEMP1.TMP is written would have the range replace
  // its target; one of another owner is refused and the viewer says why.
  if (getuid() != 0) GTEST_SKIP() << "needs root to give a link to another owner";
  std::string target = dir.Write("victim", "keep me");
  std::string link = (dir.path() / "TEMP1.TMP").string();
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  ASSERT_EQ(lchown(link.c_str(), 4242, 4242), 0);
  On();
  Keys({kRight});
  Copy();
  platform::Outcome o = Run();
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kError);
  EXPECT_EQ(o.report, "Error 70: Permission denied: TEMP1.TMP");
  EXPECT_EQ(dir.Read("victim"), "keep me");
}

// The range also goes to the desktop's clipboard, in UTF-8, lines joined
// by LF; VELK_CLIPBOARD=off sends nothing, and so does a copy before any
// range. A range over 100 KB is written to TEMP1.TMP but not sent.
TEST_F(Range, CopyPutsTheRangeOnTheClipboardUnlessOffOrTooLarge) {
  Copy().Keys({kEnter});
  Keys({kDown, kDown, kRight});  // line 3, column 2
  On().Keys({kDown, kRight, kRight, kRight});
  Copy();
  Run();
  EXPECT_EQ(hl.clipboard_writes, 1);
  EXPECT_EQ(hl.clipboard, "bc漢字def\n04abc");

  setenv("VELK_CLIPBOARD", "off", 1);
  On().Keys({kRight});
  Copy();
  Run();
  unsetenv("VELK_CLIPBOARD");
  EXPECT_EQ(hl.clipboard_writes, 1);
  EXPECT_EQ(dir.Read("TEMP1.TMP"), "01\r\n");

  // 1000 lines of 40 two-byte characters: 120 KB in UTF-8.
  std::string line;
  for (int i = 0; i < 40; ++i) line += platform::Sjis("字");
  std::string text;
  for (int n = 1; n <= 1000; ++n) text += line + "\r\n";
  dir.Write("DOC.TXT", text);
  On().Times(50, kPageDown);
  Copy();
  Run();
  EXPECT_EQ(hl.clipboard_writes, 1);
  EXPECT_TRUE(hl.ScreenText().find("クリップボードには送りません") != std::string::npos);
  EXPECT_GT(dir.Read("TEMP1.TMP").size(), 900 * 82u);  // from line 1 to the cursor line, 981
}

}  // namespace
