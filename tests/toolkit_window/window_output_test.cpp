// Text at the window cursor in every mode, scrolling, separators, titles.
#include <string>
#include <vector>

#include "controls_fixture.h"
#include "tests/support/case_name.h"
#include "toolkit/window/window.h"

namespace {

using namespace toolkit;
using controls_test::ControlsTest;

// Prints into a window through the window calls and compares the screen rows and the window's own
// cursor with what is expected. Open puts up window 1 and Inside reads its rows back; tests that
// need the frame open a bordered window and compare whole screen rows through Text. Cursor
// positions count from 1 inside the window, while hl.Row takes screen rows. Opening handle 1 again
// replaces the window before it, so one test can go through several sizes.
class WindowOutputTest : public ControlsTest {
 protected:
  // Blank border, so that inside rows read back plainly.
  void Open(int row1, int col1, int row2, int col2, const std::string& title = "") {
    // The last number is the border type, here 0; text and border colours are both 7 on 0.
    WindowOpen(1, row1, col1, row2, col2, 7, 0, 7, 0, 14, 0, 0, 0, 0, 0, title);
  }
  const WindowRecord& W() const { return Windows().WindowTable[1]; }
  // The inside rows, cut to the inside columns, without trailing blanks.
  std::vector<std::string> Inside() const {
    std::vector<std::string> rows;
    for (int r = W().row1; r <= W().row2; ++r) {
      std::string t = platform::RTrim(hl.Row(r));
      // The cut counts bytes, which equals columns as long as only blanks stand left of the
      // window. A row that ends before the window gives an empty string, as substr throws when it
      // starts past the end.
      rows.push_back(platform::RTrim(t.size() >= static_cast<size_t>(W().col1 - 1)
                                         ? t.substr(static_cast<size_t>(W().col1 - 1))
                                         : ""));
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    // Blank rows at the end are gone, so an empty window gives an empty list; a blank row above
    // text stays as "".
    return rows;
  }
};

// One print: modes 1 to 4 cut, wrap, wrap by words and centre. Modes 1 to 3 then go to the next
// row, and their negatives leave the cursor behind the text, so a full row of 10 ends at column
// 11.
struct PrintCase {
  const char* name;
  int mode;
  const char* text;
  int startRow, startCol;
  std::vector<std::string> rows;  // inside rows after printing
  int endRow, endCol;
};

class WindowPrintModes : public WindowOutputTest,
                         public ::testing::WithParamInterface<PrintCase> {};

TEST_P(WindowPrintModes, PrintsAndMovesTheCursor) {
  const PrintCase& c = GetParam();
  Open(3, 10, 8, 19);  // 6 rows of 10 columns
  WindowLocate(c.startRow, c.startCol);
  // The text is turned into Shift JIS, where a kanji takes two bytes, as many as it takes columns.
  WindowPrint(c.mode, platform::Sjis(c.text));
  EXPECT_EQ(Inside(), c.rows);
  EXPECT_EQ(W().cursorRow, c.endRow);
  EXPECT_EQ(W().cursorCol, c.endCol);
}

// In CutKeepsTwoByteWhole nine letters leave one column, too few for the kanji, which is dropped.
// In WordWrapFromMidRow the text starts at column 6; "xx" and the space leave 2 of 10 columns, so
// "yyyy" goes to the next row.
INSTANTIATE_TEST_SUITE_P(
    Modes, WindowPrintModes,
    ::testing::Values(
        PrintCase{"CutNewLine", 1, "ABCDEFGHIJKL", 1, 1, {"ABCDEFGHIJ"}, 2, 1},
        PrintCase{"CutStay", -1, "ABCDEFGHIJKL", 1, 1, {"ABCDEFGHIJ"}, 1, 11},
        PrintCase{"CutStayShort", -1, "ABC", 1, 3, {"  ABC"}, 1, 6},
        PrintCase{"CutKeepsTwoByteWhole", 1, "ABCDEFGHI漢", 1, 1, {"ABCDEFGHI"}, 2, 1},
        PrintCase{"CursorPastEdgePrintsNothing", -1, "AB", 1, 11, {}, 1, 11},
        PrintCase{"Wrap",
                  2,
                  "ABCDEFGHIJKLMNOPQRSTUVWXY",
                  1,
                  1,
                  {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXY"},
                  4,
                  1},
        PrintCase{"WrapStay",
                  -2,
                  "ABCDEFGHIJKLMNOPQRSTUVWXY",
                  1,
                  1,
                  {"ABCDEFGHIJ", "KLMNOPQRST", "UVWXY"},
                  3,
                  6},
        PrintCase{"WrapKeepsColumnWhenNotWrapped", 2, "abc", 1, 5, {"    abc"}, 2, 5},
        PrintCase{
            "WrapMovesTwoByteToNextRow", 2, "ABCDEFGHI漢字", 1, 1, {"ABCDEFGHI", "漢字"}, 3, 1},
        PrintCase{"WordWrap", 3, "aaaa bbbb cccc", 1, 1, {"aaaa bbbb", "cccc"}, 3, 1},
        PrintCase{
            "WordWrapSkipsSpacesAtBreak", -3, "aaaaaaa   bbb", 1, 1, {"aaaaaaa", "bbb"}, 2, 4},
        PrintCase{"WordWrapLongWordBreaksAtEdge",
                  3,
                  "abcdefghijklmn",
                  1,
                  1,
                  {"abcdefghij", "klmn"},
                  3,
                  1},
        PrintCase{"WordWrapFromMidRow", 3, "xx yyyy", 1, 6, {"     xx", "yyyy"}, 3, 1},
        PrintCase{"CentreCutToWidth", 4, "ABCDEFGHIJKLMNOP", 2, 5, {"", "ABCDEFGHIJ"}, 3, 1},
        PrintCase{"UnknownModePrintsNothing", 5, "ABC", 2, 3, {}, 2, 3},
        PrintCase{"NegativeCentreIsUnknown", -4, "ABC", 2, 3, {}, 2, 3}),
    testsupport::CaseName);

TEST_F(WindowOutputTest, CentringRoundsHalvesToEven) {
  // 20 columns from column 10: CINT (9 + INT (10.9) - 4 / 2) = 17.
  Open(3, 10, 8, 29);
  WindowPrint(4, "abcd");
  // find counts from 0, so column 17 is index 16.
  EXPECT_EQ(hl.Row(3).find("abcd"), 16u);
  // Odd width 9 from column 10: CINT (9 + INT (5.4) - 3 / 2) = CINT (12.5) = 12.
  Open(3, 10, 8, 18);
  WindowPrint(4, "abc");
  // Rounding halves up would have given column 13, index 12.
  EXPECT_EQ(hl.Row(3).find("abc"), 11u);
  EXPECT_EQ(W().cursorRow, 2);
  EXPECT_EQ(W().cursorCol, 1);
}

TEST_F(WindowOutputTest, EveryModeScrollsOnTheLastRow) {
  for (int mode : {1, 2, 3, 4}) {
    Open(3, 10, 5, 19);  // 3 rows
    WindowPrint(1, "one");
    WindowPrint(1, "two");
    // The line end after "three" already scrolls the 3 rows, so "one" is gone and the cursor is on
    // a blank last row.
    WindowPrint(1, "three");
    EXPECT_EQ(W().cursorRow, 3) << "mode " << mode;
    WindowPrint(mode, "four");
    std::vector<std::string> rows = Inside();
    // "four" went onto the last row, the line end scrolled it up again.
    ASSERT_EQ(rows.size(), 2u) << "mode " << mode;
    EXPECT_EQ(rows[0], "three") << "mode " << mode;
    // Searched for and not compared, because mode 4 puts blanks before the word.
    EXPECT_NE(rows[1].find("four"), std::string::npos) << "mode " << mode;
    EXPECT_EQ(W().cursorRow, 3) << "mode " << mode;
  }
}

TEST_F(WindowOutputTest, OneColumnWindowSkipsTwoByteCharactersInsteadOfLooping) {
  for (int mode : {2, -2, 3, -3}) {
    Open(3, 10, 9, 10);
    // The kanji needs two columns and no row has them, so moving it on to the next row would never
    // end. It is left out, and "a" and "b" get a row each.
    WindowPrint(mode, platform::Sjis("a漢b"));
    EXPECT_EQ(Inside(), (std::vector<std::string>{"a", "b"})) << "mode " << mode;
  }
}

TEST_F(WindowOutputTest, SeparatorLinesJoinTheFrame) {
  WindowOpen(1, 3, 10, 6, 15, 0, 7, 0, 7, 14, 0, 0, 0, 0, 1, "");
  WindowLine(0);
  // The window has 4 rows, so 0 and 5 are just outside it and draw nothing; only row 2, screen row
  // 4, gets a line.
  WindowLine(5);
  WindowLine(2);
  EXPECT_EQ(Text(2, 7),
            "        ┌──────┐\n"
            "        │      │\n"
            "        ├──────┤\n"
            "        │      │\n"
            "        │      │\n"
            "        └──────┘\n");
}

TEST_F(WindowOutputTest, BoxScrollAndClearWorkOnTheInside) {
  WindowOpen(1, 3, 10, 8, 19, 0, 7, 0, 7, 14, 0, 0, 0, 0, 1, "");
  for (const char* s : {"1", "2", "3", "4"}) WindowPrint(1, s);
  // A negative count moves the text down: "1" goes from the first inside row to the second and a
  // blank row comes in above it.
  WindowScroll(-1);
  EXPECT_EQ(Text(3, 8),
            "        │          │\n"
            "        │1         │\n"
            "        │2         │\n"
            "        │3         │\n"
            "        │4         │\n"
            "        │          │\n");
  WindowCls();
  // The corners are inside positions, so rows 2 to 4 are screen rows 4 to 6.
  WindowBox(2, 2, 4, 5);
  EXPECT_EQ(Text(3, 8),
            "        │          │\n"
            "        │ ┌──┐     │\n"
            "        │ │  │     │\n"
            "        │ └──┘     │\n"
            "        │          │\n"
            "        │          │\n");
  // Four lines had left the cursor on row 5, and neither the scroll, the clearing nor the box has
  // moved it.
  EXPECT_EQ(W().cursorRow, 5);  // clearing keeps the cursor
}

TEST_F(WindowOutputTest, TitlesAreCentredOrCutToTheWidth) {
  // A title is shown with a blank on each side. RTrim takes the right one away, so the expected
  // strings have only the left one.
  Open(3, 10, 8, 18, "ABCDEFG");  // 7 + 2 = 9 columns: from col1, 9 bytes
  EXPECT_EQ(platform::RTrim(hl.Row(2)), std::string(9, ' ') + " ABCDEFG");
  Open(3, 10, 8, 29, "TITLE");  // INT (10 - 2.5) = 7 past col1 - 1
  EXPECT_EQ(platform::RTrim(hl.Row(2)), std::string(15, ' ') + " TITLE");
  Open(3, 10, 8, 15, platform::Sjis("漢字漢字"));  // 6 columns: " 漢字" and a blank
  EXPECT_EQ(platform::RTrim(hl.Row(2)), std::string(9, ' ') + " 漢字");
}

}  // namespace
