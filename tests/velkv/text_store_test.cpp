/*
 * Writes byte strings to a file, loads them and compares the display lines that come back, along
 * with the line count, the start table and the rows of the first page. Most tests go through one
 * helper that writes, closes the channel, loads and reads every line back, so a comparison covers
 * the number of lines as well as their text. The viewer state lasts for a whole test, and each
 * further load in it is a reload over the previous file's index. The failure test stands apart,
 * with its own machine for each file name.
 */
#include "VELKV/text_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/start/entry/run.h"
#include "tests/support/directory_fixture.h"

namespace {

using velkv::LineText;
using velkv::LoadTextFile;
using velkv::ViewerState;

struct TextStore : testsupport::InDirectoryTest {
  ViewerState v;

  // The trailing empty display line counts in TotalLines, so it is in the result and expected
  // lists must include it.
  std::vector<std::string> Load(const std::string& bytes) {
    dir.Write("T.TXT", bytes);
    v.FileName = "T.TXT";
    m.dos().Close(velkv::kFileChannel);  // as the viewer does before loading another file
    LoadTextFile(v);
    std::vector<std::string> lines;
    for (int n = 1; n <= v.TotalLines; ++n) lines.push_back(LineText(v, n));
    return lines;
  }
};

// Repeats whole strings, not bytes: 45 times kKanji is 90 bytes.
std::string Rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::string kKanji = "\x88\x9F";  // 亜

TEST_F(TextStore, DisplayLinesOfTypicalFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
  };
  // A display line holds at most 80 bytes and never half a kanji. After 79 bytes a kanji would
  // need bytes 80 and 81, so it moves down whole; after 78 it takes 79 and 80 and stays. The NUL
  // case passes its lengths explicitly, because a plain literal would end at the NUL.
  const std::vector<Case> cases = {
      {"k lines end with an empty line beyond the file",
       "ab\r\ncd\r\nef\r\n",
       {"ab", "cd", "ef", ""}},
      {"200 bytes wrap as 80, 80, 40",
       Rep("x", 200) + "\r\n",
       {Rep("x", 80), Rep("x", 80), Rep("x", 40), ""}},
      {"kanji starting at byte 80 moves to the next line",
       Rep("a", 79) + kKanji + "b\r\n",
       {Rep("a", 79), kKanji + "b", ""}},
      {"kanji ending at byte 80 stays",
       Rep("a", 78) + kKanji + "bc\r\n",
       {Rep("a", 78) + kKanji, "bc", ""}},
      {"a line of kanji is still cut at byte 80",
       Rep(kKanji, 45) + "\r\n",
       {Rep(kKanji, 40), Rep(kKanji, 5), ""}},
      {"a half-width kana is a single byte",
       Rep("\xB1", 79) + kKanji + "\r\n",
       {Rep("\xB1", 79), kKanji, ""}},
      {"last line without a line end", "ab\r\ncd", {"ab", "cd", ""}},
      {"a one-byte last line without a line end is kept", "ab\r\nc", {"ab", "c", ""}},
      {"blanks at the end of the file are ignored", "ab\r\ncd   ", {"ab", "cd", ""}},
      {"blanks only after the last line end", "ab\r\n   ", {"ab", ""}},
      {"an empty file", "", {"", ""}},
      {"a lone lead byte at the end of the file", "ab\x88", {"ab\x88", ""}},
      {"NUL bytes and tabs are kept",
       std::string("a\0b\tc\r\n", 7),
       {std::string("a\0b\tc", 5), ""}},
      {"a cut kanji before the line end", "ab\x88\r\nc\r\n", {"ab\x88", "c", ""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Load(c.bytes), c.lines) << c.name;
  }
}

TEST_F(TextStore, LinesAcrossTheReadWindowsEdge) {
  // 819 lines of 80 bytes fill the first 65520 bytes; the line after them
  // ends at the edge of the channel's 64 KB window, or the file ends there.
  const std::string filler = Rep(Rep("x", 78) + "\r\n", 819);
  const std::vector<std::string> before(819, Rep("x", 78));
  struct Case {
    const char* name;
    std::string rest;
    std::vector<std::string> lines;
  };
  // The filler leaves 65536 - 65520 = 16 bytes in the window. So 15 y's put the next byte, CR or
  // LF, last in it, while 16 y's push the line end to the start of the next window.
  const std::vector<Case> cases = {
      {"CR as the window's last byte, LF behind it",
       Rep("y", 15) + "\r\nz\r\n",
       {Rep("y", 15), "z", ""}},
      {"a lone CR as the window's last byte", Rep("y", 15) + "\rz\r\n", {Rep("y", 15), "z", ""}},
      {"CR LF as the window's first bytes", Rep("y", 16) + "\r\nz\r\n", {Rep("y", 16), "z", ""}},
      {"LF as the window's last byte", Rep("y", 15) + "\nz\n", {Rep("y", 15), "z", ""}},
      {"a line of 81 bytes wraps across the edge", Rep("y", 81) + "\r\n", {Rep("y", 80), "y", ""}},
      {"a kanji at byte 80 across the edge",
       Rep("y", 79) + kKanji + "\r\n",
       {Rep("y", 79), kKanji, ""}},
      {"the last line ends at the edge without a line end", Rep("y", 16), {Rep("y", 16), ""}},
      {"a last line of exactly 81 bytes without a line end", Rep("y", 81), {Rep("y", 80), "y", ""}},
      {"a last line of exactly 80 bytes without a line end", Rep("y", 80), {Rep("y", 80), ""}},
  };
  for (const Case& c : cases) {
    // The filler lines are compared too, so a slip at the edge that disturbs earlier lines also
    // fails.
    std::vector<std::string> want = before;
    want.insert(want.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(Load(filler + c.rest), want) << c.name;
  }
}

TEST_F(TextStore, BlanksEndingAnUnterminatedLastLineAreIgnored) {
  // They once kept the scan in place until the line table was full, then
  // made a display line of their own.
  const std::vector<std::string> plain = Load("abc");
  EXPECT_EQ(Load("abc  "), plain);
  EXPECT_EQ(v.TotalLines, 2);
  // A start of 0 means there is no such line.
  EXPECT_EQ(v.LineStart(3), 0);
}

TEST_F(TextStore, TenThousandthLineIsTheLastReachable) {
  std::string text;
  for (int i = 1; i <= 12000; ++i) text += "line " + std::to_string(i) + "\r\n";
  Load(text);
  EXPECT_EQ(v.TotalLines, 10000);
  EXPECT_EQ(LineText(v, 10000), "line 10000");
  // The table is indexed by the line number itself, so it needs an element 10000.
  EXPECT_EQ(v.LineStartTable[10000] > 0, true);
  EXPECT_EQ(v.LineStart(10001), 0);
}

TEST_F(TextStore, OneHugeLineIsIndexedToTheLimit) {
  // 2,000,000 bytes would make 25,000 display lines, so the limit cuts in long before the end of
  // the text.
  Load(std::string(2'000'000, 'z'));
  EXPECT_EQ(v.TotalLines, 10000);
  EXPECT_EQ(LineText(v, 9999), std::string(80, 'z'));
}

TEST_F(TextStore, FirstPageAndReloadClearTheOldIndex) {
  std::string big;
  for (int i = 1; i <= 5000; ++i) big += "L" + std::to_string(i) + "\r\n";
  Load(big);
  ASSERT_EQ(v.TotalLines, 5001);
  Load("one\r\ntwo\r\n");
  EXPECT_EQ(v.TotalLines, 3);
  EXPECT_EQ(v.LineStart(4), 0);
  EXPECT_EQ(v.Row(1).RowLine, 1);
  EXPECT_EQ(v.Row(1).RowText, "one" + std::string(77, ' '));
  EXPECT_EQ(v.Row(3).RowLine, 3);
  // Row 3 is the empty line behind the text and still has a number; row 4 is past the last line,
  // so it has number 0 and blanks.
  EXPECT_EQ(v.Row(4).RowLine, 0);
  EXPECT_EQ(v.Row(4).RowText, std::string(80, ' '));
}

TEST_F(TextStore, PrintableLineIsABlankForEmptyLines) {
  Load("a\r\n   \r\n");
  EXPECT_EQ(velkv::PrintableLine(v, 1), "a");
  EXPECT_EQ(velkv::PrintableLine(v, 2), " ");
  EXPECT_EQ(velkv::PrintableLine(v, 3), " ");
}

TEST(TextStoreFailures, UnreadableFilesEndTheViewerWithTheErrorNumber) {
  testsupport::TempDir dir;
  // Writing X.TXT makes SUB a directory, which one case then tries to load as if it were a file.
  dir.Write("SUB/X.TXT", "x");
  struct Case {
    std::string name;
    int error;
  };
  const std::vector<Case> cases = {
      {"MISSING.TXT", platform::err::kFileNotFound},
      {"NODIR\\X.TXT", platform::err::kPathNotFound},
      {"SUB", platform::err::kPathFileAccess},
      {"A\"B.TXT", platform::err::kBadFileName},
  };
  for (const Case& c : cases) {
    // A new machine for each case, so no open channel or error carries over. The system keeps a
    // pointer to the headless screen, which must therefore be declared first and outlive it.
    platform::Headless hl;
    platform::System m(&hl);
    ViewerState v;
    v.FileName = c.name;
    // RunProgram turns the error that ends the load into an Outcome, so the test can go on to the
    // next name.
    platform::Outcome o = platform::RunProgram(m, [&] { LoadTextFile(v); });
    EXPECT_EQ(o.kind, platform::Outcome::Kind::kError) << c.name;
    EXPECT_EQ(o.error_number, c.error) << c.name;
  }
}

}  // namespace
