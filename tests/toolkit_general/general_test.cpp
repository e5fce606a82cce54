// Colour pairs, the box character set, raw single-byte output and frames.
#include "toolkit/general/general.h"

#include "tests/support/screen_fixture.h"

namespace {

using screen_test::ToolkitTest;
using namespace toolkit;

class GeneralTest : public ToolkitTest {
 protected:
  // Fixture members are constructed before SetUp, so the machine and the toolkit record are
  // already bound when this runs.
  void SetUp() override { GeneralInit(); }
};

TEST_F(GeneralTest, SetColorTranslatesPairs) {
  struct Case {
    int fore, back, consoleFore, consoleBack;
  };
  const Case cases[] = {{14, 12, 0, 6}, {2, 3, 0, 3}, {3, 0, 3, 0}, {8, 12, 0, 0},
                        {7, 0, 7, 0},   {0, 7, 0, 7}, {15, 0, 0, 7}};
  for (const Case& c : cases) {
    SetColor(c.fore, c.back);
    EXPECT_EQ(con().Fore(), c.consoleFore) << c.fore << "," << c.back;
    EXPECT_EQ(con().Back(), c.consoleBack) << c.fore << "," << c.back;
  }
}

// What the frame characters look like is checked where they are drawn (the
// frames below, windows, menus); here only how the set is handed out.
TEST_F(GeneralTest, BoxCharactersOneByOneOrAllAtOnce) {
  const std::string all = GetBoxChars(0);
  ASSERT_EQ(all.size(), 32u);
  for (int n = 1; n <= 32; ++n) EXPECT_EQ(GetBoxChars(n), all.substr(n - 1, 1)) << n;
  EXPECT_EQ(GetBoxChars(15), "*");  // the tick mark of menu items
  EXPECT_EQ(all.substr(26), "+-++-+");
}

TEST_F(GeneralTest, PrintRawWritesSingleByteCells) {
  At(2, 3, "漢");  // cut by the end of the stretch
  con().Locate(2, 1);
  SetColor(3, 0);
  PrintRaw("\x98\x95\x99");
  // The two-byte character filled columns 3 and 4. Overwriting its first half must blank the
  // second, hence 0x20 in column 4.
  const uint16_t words[] = {0x98, 0x95, 0x99, 0x20};
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(m.vram.Word(2, c), words[c - 1]) << c;
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(m.vram.Attr(2, c), con().Attribute()) << c;
  EXPECT_EQ(con().CursorRow(), 2);
  EXPECT_EQ(con().CursorCol(), 4);
  EXPECT_EQ(Text(2, 2), "┌─┐\n");
  // The blanked column 4 keeps its old colour 7.
  EXPECT_EQ(Colours(2, 2, 6), "333777\n");
}

TEST_F(GeneralTest, BoxDrawsFramesAndRefusesBadOnes) {
  At(3, 1, "xxxxxxxxxxxxxxxx");
  At(4, 1, "xxxxxxxxxxxxxxxx");
  // The last argument decides the inside: 1 blanks it, 0 leaves the x's and their colours.
  Box(2, 1, 4, 3, 0, 7, "", 1);
  Box(2, 6, 5, 12, 1, 0, "+-+| |+-+", 0);
  EXPECT_EQ(Text(1, 6),
            "\n"
            "┌─┐  +-----+\n"
            "│ │xx|xxxxx|xxxx\n"
            "└─┘xx|xxxxx|xxxx\n"
            "     +-----+\n"
            "\n");
  EXPECT_EQ(Colours(2, 5, 16),
            "HHH7711111117777\n"
            "HHH7717777717777\n"
            "HHH7717777717777\n"
            "7777711111117777\n");
  // The cursor ends on the first cell inside the second frame, whose corner is 2,6.
  EXPECT_EQ(con().CursorRow(), 3);
  EXPECT_EQ(con().CursorCol(), 7);

  const std::string before = Screen();
  Box(1, 1, 5, 10, 0, 7, "", 1);     // touches the menu bar
  Box(2, 1, 3, 10, 0, 7, "", 1);     // two rows
  Box(2, 1, 10, 2, 0, 7, "", 1);     // two columns
  Box(10, 75, 12, 81, 0, 7, "", 1);  // off the screen
  Box(20, 70, 26, 75, 0, 7, "", 1);
  EXPECT_EQ(Screen(), before);
}

TEST_F(GeneralTest, ShortBorderFallsBackToTheDefaultFrame) {
  // Eight characters, one short of the nine a border takes.
  Box(2, 1, 4, 3, 7, 0, "+-+| |+-", 1);
  EXPECT_EQ(Text(2, 4), "┌─┐\n│ │\n└─┘\n");
}

}  // namespace
