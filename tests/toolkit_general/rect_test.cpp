// Saving, restoring, blanking and recolouring text-screen rectangles.
#include <string>
#include <vector>

#include "tests/support/screen_fixture.h"
#include "toolkit/general/general.h"

namespace {

using screen_test::ToolkitTest;
using namespace toolkit;

class RectTest : public ToolkitTest {};

TEST_F(RectTest, CutCharactersAtBothEdgesAreSavedAndRestoredWhole) {
  // 漢 at columns 9-10 (red), 字 at 20-21 (green): columns 10-20 cut both.
  At(5, 1, "12345678");
  At(5, 9, "漢", 2);
  At(5, 11, "abcdefghi", 3, 0);
  At(5, 20, "字", 4);
  At(5, 22, "xyz");
  std::string buf;
  GetBackground(5, 10, 5, 20, buf);
  ASSERT_EQ(buf.size(), 4u + 1 * (2 * 11 + 4));
  // The prefix holds 漢's left half, the suffix 字's right half.
  uint16_t kan = m.vram.Word(5, 9), ji = m.vram.Word(5, 21);
  EXPECT_EQ(static_cast<uint8_t>(buf[2]), kan & 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(buf[3]), m.vram.Attr(5, 9) & 0xFE);
  EXPECT_EQ(static_cast<uint8_t>(buf[4]), kan >> 8);  // the cut right half
  EXPECT_EQ(static_cast<uint8_t>(buf[5]), 0);
  EXPECT_EQ(static_cast<uint8_t>(buf[2 + 2 + 2 * 11]), ji >> 8);

  con().Cls();
  PutBackground(5, 10, buf);
  // Columns 1-8 and 22-24 were not saved; everything else comes back.
  EXPECT_EQ(Text(5, 5), "        漢abcdefghi字\n");
  EXPECT_EQ(Colours(5, 5, 24),
            "77777777"
            "22"
            "333333333"
            "44"
            "777"
            "\n");
  EXPECT_EQ(m.vram.Word(5, 9), kan);
  EXPECT_EQ(m.vram.Word(5, 21), ji);
}

TEST_F(RectTest, BlankingRemovesCutCharactersWhole) {
  At(5, 1, "12345678漢abcdefghi字xyz");
  std::string others = Text(1, 4) + Text(6, 25);
  ClearRect(5, 10, 5, 20);
  EXPECT_EQ(Text(5, 5), "12345678" + std::string(13, ' ') + "xyz\n");
  EXPECT_EQ(Text(1, 4) + Text(6, 25), others);
  // No half character is left anywhere on the row.
  for (int c = 1; c <= 80; ++c) EXPECT_EQ(m.vram.Word(5, c) >> 8, 0) << "column " << c;
}

TEST_F(RectTest, OneCellSaveHasTenBytes) {
  At(3, 4, "Q", 6);
  std::string buf;
  GetBackground(3, 4, 3, 4, buf);
  const std::string expected{'\0', '\0', '\0', '\0', 'Q', '\xC1', ' ', ' ', ' ', ' '};
  EXPECT_EQ(buf, expected);
}

// Every rectangle of a screen full of two-byte characters, saved and put
// back over a different screen, restores its cells and the far halves of the
// characters its edges cut.
TEST_F(RectTest, RestoreOverOtherScreenGivesBackEveryRectangle) {
  screen_test::BusyScreen(con());
  const screen_test::Vram original = Snapshot();
  struct Rect {
    int r1, c1, r2, c2;
  };
  const Rect rects[] = {{1, 1, 25, 80},   {2, 2, 9, 9},   {3, 10, 3, 10}, {4, 3, 12, 40},
                        {10, 11, 24, 79}, {5, 80, 8, 80}, {7, 1, 7, 1},   {12, 35, 20, 36}};
  for (const Rect& r : rects) {
    std::string buf;
    GetBackground(r.r1, r.c1, r.r2, r.c2, buf);
    ASSERT_EQ(buf.size(), 4u + (r.r2 - r.r1 + 1) * (2u * (r.c2 - r.c1 + 1) + 4));
    con().Color(5, 0);
    con().Cls();
    for (int row = 1; row <= 25; ++row) At(row, 2, "全角で上書きされた画面の行です");
    PutBackground(r.r1, r.c1, buf);
    for (int row = r.r1; row <= r.r2; ++row) {
      int from = r.c1, to = r.c2;
      if (platform::TextVram::IsRightHalf(original.words[(row - 1) * 80 + from - 1])) --from;
      if (platform::TextVram::IsLeftHalf(original.words[(row - 1) * 80 + to - 1])) ++to;
      for (int c = from; c <= to; ++c) {
        size_t i = static_cast<size_t>((row - 1) * 80 + c - 1);
        ASSERT_EQ(m.vram.Word(row, c), original.words[i])
            << "rect " << r.r1 << "," << r.c1 << "-" << r.r2 << "," << r.c2 << " cell " << row
            << "," << c;
        ASSERT_EQ(m.vram.Attr(row, c), original.attrs[i]) << "cell " << row << "," << c;
      }
    }
    con().Cls();
    screen_test::BusyScreen(con());
  }
  std::string whole;
  GetBackground(1, 1, 25, 80, whole);
  con().Cls();
  PutBackground(1, 1, whole);
  EXPECT_EQ(Snapshot(), original);
}

TEST_F(RectTest, AwkwardCellsStillRoundTrip) {
  // A two-byte character in attribute 01h (black) and a secret cell.
  At(4, 5, "漢字", 0, 0);
  m.vram.SetWord(4, 9, 'z');
  m.vram.SetAttr(4, 9, 0xE0);
  const screen_test::Vram original = Snapshot();
  std::string buf;
  GetBackground(4, 5, 4, 9, buf);
  ClearRect(1, 1, 25, 80);
  PutBackground(4, 5, buf);
  for (int c = 5; c <= 8; ++c) {
    EXPECT_EQ(m.vram.Word(4, c), original.words[3 * 80 + c - 1]) << c;
    EXPECT_EQ(m.vram.Attr(4, c), 0x01) << c;
  }
  EXPECT_EQ(m.vram.Word(4, 9), 'z');
  EXPECT_EQ(m.vram.Attr(4, 9), 0xE1);  // kept, but shown
  EXPECT_EQ(m.vram.Word(4, 4), 0x20);
  EXPECT_EQ(m.vram.Word(4, 10), 0x20);
}

TEST_F(RectTest, AttrBoxTranslatesColourCodes) {
  struct Case {
    int code;
    uint8_t attr;
  };
  const Case cases[] = {{0, 0x01},    {1, 0x21},    {2, 0x81},   {4, 0x41},
                        {7, 0xE1},    {8, 0x05},    {16, 0x25},  {0x12, 0x25},
                        {0x70, 0xE5}, {0x40, 0x45}, {0x27, 0x85}};
  for (const Case& c : cases) {
    AttrBox(2, 3, 3, 5, c.code);
    EXPECT_EQ(m.vram.Attr(2, 3), c.attr) << c.code;
    EXPECT_EQ(m.vram.Attr(3, 5), c.attr) << c.code;
  }
  // Only the rectangle changes, and no character.
  AttrBox(2, 3, 3, 5, 16);
  EXPECT_EQ(Colours(1, 4, 8),
            "77777777\n"
            "77BBB777\n"
            "77BBB777\n"
            "77777777\n");
  EXPECT_EQ(Text(), std::string(25, '\n'));
}

TEST_F(RectTest, WrappersIgnoreRectanglesOffTheScreen) {
  screen_test::BusyScreen(con());
  const std::string before = Screen();
  std::string buf = "kept";
  GetBackground(1, 1, 1, 81, buf);
  GetBackground(0, 1, 1, 80, buf);
  GetBackground(1, 1, 26, 80, buf);
  EXPECT_EQ(buf, "kept");
  ClearRect(1, 0, 2, 5);
  ClearRect(25, 1, 26, 5);
  PutBackground(26, 1, "\x01\x01" + std::string(20, ' '));
  PutBackground(1, 1, "");  // an empty buffer is nothing to restore
  ScrollArea(1, 1, 10, 80, 1, 0);
  ScrollArea(2, 1, 10, 81, 1, 0);
  EXPECT_EQ(Screen(), before);
}

TEST_F(RectTest, ScrollAreaMovesRowsAndBlanksTheUncoveredOnes) {
  for (int r = 2; r <= 6; ++r) At(r, 1, "row" + std::to_string(r) + " 漢字 tail", r % 7 + 1);
  con().Color(7, 0);
  ScrollArea(3, 1, 5, 9, 1, 1);  // the inside of rows 3-5, columns 1-9 up one
  EXPECT_EQ(Text(2, 6),
            "row2 漢字 tail\n"
            "row4 漢字 tail\n"
            "row5 漢字 tail\n"
            "          tail\n"
            "row6 漢字 tail\n");
  EXPECT_EQ(Colours(2, 6, 14),
            "33333333333333\n"
            "55555555544444\n"
            "66666666655555\n"
            "BBBBBBBBB66666\n"
            "77777777777777\n");
  ScrollArea(3, 1, 5, 9, -2, 0);
  EXPECT_EQ(Text(3, 5),
            "          tail\n"
            "          tail\n"
            "row4 漢字 tail\n");
  EXPECT_EQ(Colours(3, 5, 9), "000000000\n000000000\n555555555\n");
  // Corners reversed; 0 blanks all. Colour 2 is green in the attribute's bit
  // order (blue 1, green 2, red 4).
  ScrollArea(5, 1, 3, 9, 0, 2);
  EXPECT_EQ(Text(3, 5), "          tail\n          tail\n          tail\n");
  EXPECT_EQ(Colours(3, 5, 9), "EEEEEEEEE\nEEEEEEEEE\nEEEEEEEEE\n");
  // Scrolling by more than the height only blanks the rectangle.
  At(3, 1, "abc");
  std::string rest = Text(1, 2) + Text(6, 25);
  ScrollArea(3, 1, 4, 9, 5, 0);
  EXPECT_EQ(Text(3, 4), "          tail\n          tail\n");
  EXPECT_EQ(Text(1, 2) + Text(6, 25), rest);
}

TEST(KanjiCheckTest, ClassifiesBytePositions) {
  const std::string s =
      "a\x88\x9F"
      "b\xE0\x40\xB1\x81";  // a 漢-ish b E040 ｱ lead-at-end
  struct Case {
    int pos, result;
  };
  const Case cases[] = {{0, 0}, {1, -1}, {2, 1}, {3, 2}, {4, -1}, {5, 1},
                        {6, 2}, {7, -1}, {8, 1}, {9, 0}, {-3, 0}};
  for (const Case& c : cases) EXPECT_EQ(KanjiCheck(s, c.pos), c.result) << c.pos;
  EXPECT_EQ(KanjiCheck("\x88\x9F", 2), 2);
  EXPECT_EQ(KanjiCheck("ab", 3), 0);
  EXPECT_EQ(KanjiCheck("", 1), 0);
  // A second byte that looks like a first byte is still a second byte.
  EXPECT_EQ(KanjiCheck("\x81\x81\x81", 2), 2);
  EXPECT_EQ(KanjiCheck("\x81\x81\x81", 3), 1);
}

}  // namespace
