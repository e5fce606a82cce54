// The viewer's page: the status rows, 21 rows of text, range colours, and
// the cursor and scrolling over two-byte characters.
#include "VELKV/page.h"

#include <gtest/gtest.h>

#include <string>

#include "VELKV/text_store.h"
#include "platform/text/sjis.h"
#include "tests/support/directory_fixture.h"
#include "tests/support/screen_fixture.h"

namespace {

using namespace velkv;

struct Page : testsupport::InDirectoryTest {
  ViewerState v;

  void Load(const std::string& bytes) {
    dir.Write("T.TXT", bytes);
    v.FileName = "T.TXT";
    LoadTextFile(v);
    DrawStatusLines(v);
    DrawPage(v);
    v.CursorRow = 4, v.CursorCol = 1;
  }
  // n numbered lines "line 1" ... "line n".
  void LoadNumbered(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
    Load(text);
  }
  std::string Trimmed(int row) const { return platform::RTrim(hl.Row(row)); }
  void At(int row, int col) {
    v.CursorRow = static_cast<int16_t>(row), v.CursorCol = static_cast<int16_t>(col);
  }
};

const std::string kKanji = "\x88\x9F";  // 亜

TEST_F(Page, ShowsTwentyOneRowsAndTheStatusRows) {
  Load(platform::Sjis("日本語のテキスト\r\n") + std::string(85, 'x') + "\r\n");
  std::string expected =
      "\n"
      "    file: T.TXT                                   4 /\n"
      "\n"
      "日本語のテキスト\n" +
      std::string(80, 'x') +
      "\n"
      "xxxxx\n" +
      std::string(18, '\n') +  // rows 7-24: the last line is empty
      "        <menu=GRPH>\n";
  EXPECT_EQ(screen_test::TextOf(hl), expected);
  // White text; the blue band shows behind rows 2 and 25, magenta elsewhere
  // is the start-up's and not drawn here.
  EXPECT_EQ(hl.ColourAt(2, 1), (platform::Headless::Colour{7, false, 1}));
  EXPECT_EQ(hl.ColourAt(25, 70), (platform::Headless::Colour{7, false, 1}));
  EXPECT_EQ(hl.ColourAt(4, 1), (platform::Headless::Colour{7, false, 0}));
}

TEST_F(Page, RangeColouring) {
  LoadNumbered(30);
  // Rows 4-8 (lines 1-5), columns 1-10: 7 white, H reversed white.
  auto colours = [&] { return screen_test::ColoursOf(m, 4, 8, 10); };
  v.Range = {-1, 2, 4, 3, 5};  // lines 2..4, from column 3 of line 2 to column 4 of line 4
  DrawPage(v);
  EXPECT_EQ(colours(),
            "7777777777\n"  // line 1
            "77HHHHHHHH\n"  // line 2 from column 3
            "HHHHHHHHHH\n"  // line 3 whole
            "HHHH777777\n"  // line 4 up to column 4
            "7777777777\n");
  v.Range = {-1, 5, 5, 2, 4};  // one-line range on line 5, columns 2..3
  DrawPage(v);
  EXPECT_EQ(colours(),
            "7777777777\n"
            "7777777777\n"
            "7777777777\n"
            "7777777777\n"
            "7HH7777777\n");
  v.Range.RangeActive = 0;
  DrawPage(v);
  std::string plain;
  for (int r = 4; r <= 8; ++r) plain += "7777777777\n";
  EXPECT_EQ(colours(), plain);
}

TEST_F(Page, HorizontalMovesKeepKanjiWhole) {
  Load("a" + kKanji + "b\r\n" + std::string(78, 'c') + kKanji + "\r\n" + "d" + kKanji + "\r\n");
  At(4, 4);  // on "b", right neighbour of the kanji
  CursorLeft(v);
  EXPECT_EQ(v.CursorCol, 2);
  CursorLeft(v);
  EXPECT_EQ(v.CursorCol, 1);
  CursorRight(v);
  EXPECT_EQ(v.CursorCol, 2);
  CursorRight(v);  // over the kanji
  EXPECT_EQ(v.CursorCol, 4);
  At(5, 79);  // kanji in columns 79-80
  CursorRight(v);
  EXPECT_EQ(v.CursorRow, 6);
  EXPECT_EQ(v.CursorCol, 1);
  CursorLeft(v);  // back to the row above: column 80 is a second half
  EXPECT_EQ(v.CursorRow, 5);
  EXPECT_EQ(v.CursorCol, 79);
  At(4, 1);
  CursorLeft(v);
  EXPECT_EQ(v.CursorRow, 4);
  EXPECT_EQ(v.CursorCol, 1);
}

TEST_F(Page, VerticalMovesLandOnTheFirstHalf) {
  Load("abcd\r\na" + kKanji + "b\r\n");
  At(4, 3);
  CursorDown(v);
  EXPECT_EQ(v.CursorRow, 5);
  EXPECT_EQ(v.CursorCol, 2);
  At(5, 3);
  CursorUp(v);
  EXPECT_EQ(v.CursorCol, 3);
  // Down onto a row without a line stays.
  At(6, 1);  // line 3 (empty, beyond the file)
  CursorDown(v);
  EXPECT_EQ(v.CursorRow, 6);
}

TEST_F(Page, RightAtColumn80OfRow23ScrollsByOneLine) {
  LoadNumbered(40);
  At(23, 80);
  CursorRight(v);
  EXPECT_EQ(v.CursorRow, 23);
  EXPECT_EQ(v.CursorCol, 1);
  EXPECT_EQ(v.Row(1).RowLine, 2);
  EXPECT_EQ(Trimmed(4), "line 2");
  EXPECT_EQ(Trimmed(24), "line 22");
}

TEST_F(Page, ScrollingStopsAtBothEnds) {
  LoadNumbered(22);  // 23 display lines, the last one empty
  At(24, 1);
  CursorDown(v);
  EXPECT_EQ(v.Row(21).RowLine, 22);
  CursorDown(v);
  EXPECT_EQ(v.Row(21).RowLine, 23);
  CursorDown(v);  // last line of the file: nothing changes
  EXPECT_EQ(v.Row(21).RowLine, 23);
  EXPECT_EQ(v.CursorRow, 24);
  At(4, 1);
  CursorUp(v);
  CursorUp(v);
  CursorUp(v);
  EXPECT_EQ(v.Row(1).RowLine, 1);
  EXPECT_EQ(Trimmed(4), "line 1");
}

TEST_F(Page, PagingAtBothEnds) {
  LoadNumbered(109);  // 110 display lines
  for (int i = 0; i < 4; ++i) NextPage(v);
  EXPECT_EQ(v.Row(21).RowLine, 101);
  // Scroll so that the last row shows line 100, then page: lines 90-110.
  PreviousPage(v);
  NextPage(v);
  for (int k = 0; k < 20 && v.Row(21).RowLine != 100; ++k) ScrollDownOneLine(v);
  ASSERT_EQ(v.Row(21).RowLine, 100);
  NextPage(v);
  EXPECT_EQ(v.Row(1).RowLine, 90);
  EXPECT_EQ(v.Row(21).RowLine, 110);
  EXPECT_EQ(Trimmed(4), "line 90");
  NextPage(v);  // nothing after line 110
  EXPECT_EQ(v.Row(21).RowLine, 110);
  for (int i = 0; i < 10; ++i) PreviousPage(v);
  EXPECT_EQ(v.Row(1).RowLine, 1);
  EXPECT_EQ(v.Row(21).RowLine, 21);
}

TEST_F(Page, ShortFilesDoNotPage) {
  LoadNumbered(3);
  NextPage(v);
  PreviousPage(v);
  EXPECT_EQ(v.Row(1).RowLine, 1);
  EXPECT_EQ(v.Row(4).RowLine, 4);
  EXPECT_EQ(v.Row(5).RowLine, 0);
}

TEST_F(Page, PagingMovesTheCursorOffASecondHalf) {
  std::string text;
  for (int i = 1; i <= 21; ++i) text += "ab\r\n";
  for (int i = 1; i <= 21; ++i) text += "a" + kKanji + "\r\n";
  Load(text);
  At(5, 3);  // after paging, row 5 shows line 22, "a" and a kanji
  NextPage(v);
  EXPECT_EQ(v.CursorCol, 2);
}

}  // namespace
