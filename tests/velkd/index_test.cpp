// Display lines: the column rule, the line table of the document with its
// first pass and the rest on demand, line ends, the full table, and the
// document that is not a text file.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "VELKD/display_lines.h"
#include "VELKD/velkd.h"
#include "tests/velkd/velkd_fixture.h"

namespace {

using platform::Sjis;
using velkd::DisplayLineEnd;
using velkd_test::DocTest;
using velkd_test::Lines;

std::vector<std::string> Pieces(const std::string& line) {
  std::vector<std::string> out;
  size_t s = 0;
  do {
    size_t e = DisplayLineEnd(line, s);
    out.push_back(line.substr(s, e - s));
    s = e;
  } while (s < line.size());
  return out;
}

std::string N(int n, char c) { return std::string(static_cast<size_t>(n), c); }

TEST(ColumnRule, CutsAfterColumn80AndKeepsCharactersWhole) {
  const std::string kanji = Sjis("漢");
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::string> pieces;
  } cases[] = {
      {"empty", "", {""}},
      {"80 bytes", N(80, 'a'), {N(80, 'a')}},
      {"81 bytes", N(81, 'a'), {N(80, 'a'), "a"}},
      {"tabs inside", "a\tb\tc", {"a\tb\tc"}},
      {"a tab after column 80",
       N(100, 'y') + "\t" + N(10, 'z'),
       {N(80, 'y'), N(20, 'y') + "\t" + N(10, 'z')}},
      {"a tab over column 80", N(78, 'q') + "\t" + N(10, 'r'), {N(78, 'q') + "\t", N(10, 'r')}},
      {"a tab at column 81", N(80, 'a') + "\tb", {N(80, 'a') + "\t", "b"}},
      {"a tab ending at 80, then a tab", N(74, 'a') + "\t\tb", {N(74, 'a') + "\t\t", "b"}},
      {"kanji on columns 79-80", N(78, 'a') + kanji + "b", {N(78, 'a') + kanji, "b"}},
      {"kanji on columns 80-81", N(79, 'a') + kanji + "b", {N(79, 'a'), kanji + "b"}},
      // ム is 83h 80h: byte 79 is a second byte, so nothing is cut there.
      {"second bytes in 80h-9Fh",
       N(39, 'a') + Sjis("ムムムムムムムムムムムムムムムムムムムム") + "bc",
       {N(39, 'a') + Sjis("ムムムムムムムムムムムムムムムムムムムム") + "b", "c"}},
      {"a lone lead byte at column 80", N(79, 'a') + "\x88", {N(79, 'a') + "\x88"}},
      {"a lead byte before a blank", N(79, 'a') + "\x88 b", {N(79, 'a') + "\x88", " b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Pieces(c.line), c.pieces) << c.what;
}

TEST(DisplayText, DropsTheLineEndAndExpandsTabsUpToColumn80) {
  EXPECT_EQ(velkd::DisplayText("a\tb\tc\r\n"), "a      b      c");
  EXPECT_EQ(velkd::DisplayText(N(78, 'q') + "\t\r\n"), N(78, 'q') + N(6, ' '));
  // Once the text is longer than 80 bytes further tabs stay.
  EXPECT_EQ(velkd::DisplayText(N(76, 'q') + "\t\t"), N(76, 'q') + N(6, ' ') + "\t");
  EXPECT_EQ(velkd::DisplayText("ab\n"), "ab");
}

class Index : public DocTest {};

TEST_F(Index, LinesOf10And170And3Bytes) {
  Open(N(10, 'a') + "\r\n" + N(170, 'b') + "\r\n" + N(3, 'c') + "\r\n");
  EXPECT_EQ(d.LineCount, 5);
  std::vector<int32_t> entries(d.LineTable.begin() + 1, d.LineTable.begin() + 7);
  EXPECT_EQ(entries, (std::vector<int32_t>{1, 13, 93, 173, 185, 190}));
  EXPECT_EQ(velkd::ReadDisplayLine(d, 2), N(80, 'b'));
  EXPECT_EQ(velkd::ReadDisplayLine(d, 3), N(80, 'b'));
  EXPECT_EQ(velkd::ReadDisplayLine(d, 4), N(10, 'b'));
  EXPECT_EQ(velkd::ReadDisplayLine(d, 5), "ccc");
  EXPECT_TRUE(velkd::FullyIndexed(d));
}

TEST_F(Index, FirstPassStopsAt550AndTheRestComesOnDemand) {
  Open(Lines(600));
  EXPECT_EQ(d.LineCount, 550);
  EXPECT_FALSE(velkd::FullyIndexed(d));
  d.TopLine = 540;
  velkd::IndexRest(d);
  EXPECT_EQ(d.LineCount, 600);
  EXPECT_TRUE(velkd::FullyIndexed(d));
  EXPECT_EQ(TextRow(1), "line 540");  // the rows were refilled from TopLine
  EXPECT_EQ(velkd::ReadDisplayLine(d, 600), "line 600");
}

// Every kind of line end ends a line and no byte after it is lost, so each
// display line is read back from its own position.
TEST_F(Index, LoneCrAndLfEndLinesToo) {
  Open("ab\ncd\r\ref\r\n\ngh");
  ASSERT_EQ(d.LineCount, 6);
  std::vector<std::string> lines;
  for (int i = 1; i <= d.LineCount; ++i) lines.push_back(velkd::ReadDisplayLine(d, i));
  EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd", "", "ef", "", "gh"}));
}

TEST_F(Index, FullTableKeepsTheFirst4999DisplayLines) {
  Open(Lines(6000));
  velkd::IndexRest(d);
  EXPECT_EQ(d.LineCount, 4999);
  EXPECT_EQ(velkd::ReadDisplayLine(d, 4999), "line 4999");
  EXPECT_FALSE(velkd::FullyIndexed(d));  // the rest is never reached
  velkd::IndexRest(d);
  EXPECT_EQ(d.LineCount, 4999);
}

TEST_F(Index, OneLongLineFillsTheTableWithWholePieces) {
  std::string line;
  while (line.size() < 5 * 1024 * 1024) line += Sjis("漢字") + "abc";
  Open(line + "\r\n");
  EXPECT_EQ(d.LineCount, 4999);
  for (int i : {1, 2, 4999}) {
    std::string t = velkd::ReadDisplayLine(d, i);
    EXPECT_LE(t.size(), 80u);
    EXPECT_EQ(platform::Sjis(platform::Utf8(t)), t) << "no half character in line " << i;
  }
}

TEST_F(Index, EmptyDocumentHasNoLines) {
  Open("");
  EXPECT_EQ(d.LineCount, 0);
  EXPECT_TRUE(velkd::FullyIndexed(d));
  EXPECT_EQ(velkd::ReadDisplayLine(d, 1), "");
}

TEST_F(Index, BrokenShiftJisIsReadAsItStands) {
  Open("\x81\r\n\x9f abc\r\n\xff\xff\xfd");
  ASSERT_EQ(d.LineCount, 3);
  EXPECT_EQ(velkd::ReadDisplayLine(d, 1), "\x81");
  EXPECT_EQ(velkd::ReadDisplayLine(d, 2), "\x9f abc");
  EXPECT_EQ(velkd::ReadDisplayLine(d, 3), "\xff\xff\xfd");
}

TEST_F(Index, ResynchronisationFindsTheLineStartAgain) {
  Open("abc\r\nxyz\r\nq");
  d.LineTable[2] = 7;  // one byte into "xyz"
  velkd::Resynchronise(d, 2, 'x');
  EXPECT_EQ(d.Entry(2), 6);
  d.LineTable[3] = 12;
  velkd::Resynchronise(d, 3, '#');  // not in the rest of the file: stays
  EXPECT_EQ(d.Entry(3), 12);
}

TEST_F(Index, NotATextFileShowsTheAlertAndEnds) {
  dir.Write("VELK.DOC", std::string("text\r\nbin\0ary\r\n", 15));
  platform::Outcome o = platform::RunProgram(m, velkd::Program);
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kScriptEnded);
  EXPECT_TRUE(Shows("テキストファイルですか？")) << hl.ScreenText();
  hl.Key("\r");
  o = platform::RunProgram(m, velkd::Program);
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kEnded);
  EXPECT_EQ(o.exit_code, 1);
}

// A VELK.DOC that is no file to read counts as missing; one that cannot be
// opened ends the program with the platform's report.
TEST_F(Index, UnreadableDocument) {
  ASSERT_EQ(symlink("/nonexistent/VELK.DOC", (dir.path() / "VELK.DOC").c_str()), 0);
  platform::Outcome o = platform::RunProgram(m, velkd::Program);
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kScriptEnded);
  EXPECT_TRUE(Shows("VELK.DOCファイル")) << hl.ScreenText();
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  std::filesystem::remove(dir.path() / "VELK.DOC");
  dir.Write("VELK.DOC", "text\r\n");
  chmod((dir.path() / "VELK.DOC").c_str(), 0);
  o = platform::RunProgram(m, velkd::Program);
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kError);
  EXPECT_EQ(o.error_number, platform::err::kPermissionDenied);
}

}  // namespace
