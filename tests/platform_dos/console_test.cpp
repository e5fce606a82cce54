#include "platform/dos/console.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/text/sjis.h"

namespace {

using platform::TextVram;

struct ConsoleTest : ::testing::Test {
  // The order of these members matters: m is given the address of hl and con refers into m, so hl
  // is built first and destroyed last.
  platform::Headless hl;
  platform::System m{&hl};
  platform::Console& con = m.console();
  // Trailing blanks are cut, so a check on a blank last cell has to read hl.Row itself.
  std::string Row(int r) {
    std::string s = hl.Row(r);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }
};

TEST_F(ConsoleTest, TwoByteCharactersFillTwoCellsAndReadBack) {
  con.Locate(3, 1);
  con.Print("A" + platform::Sjis("亜") + "\xB1");
  EXPECT_EQ(Row(3), "A亜ｱ");
  EXPECT_EQ(con.Screen(3, 1), 'A');
  EXPECT_EQ(con.Screen(3, 2), 0x3021);  // JIS code of the first half
  EXPECT_LE(con.Screen(3, 3), 0);       // second half
  EXPECT_EQ(con.Screen(3, 4), 0xB1);
  // The halves share the high byte; the right half has bit 7 of the low byte.
  uint16_t left = m.vram.Word(3, 2), right = m.vram.Word(3, 3);
  EXPECT_EQ(left >> 8, right >> 8);
  EXPECT_NE(left >> 8, 0);
  EXPECT_EQ(right, left | 0x80);
  EXPECT_EQ(con.CursorCol(), 5);
}

TEST_F(ConsoleTest, KanjiAtTheLastColumnMovesToTheNextRow) {
  con.Locate(5, 80);
  con.Print(platform::Sjis("漢"));
  // The 79 cells before are one-byte blanks, so byte 79 is column 80; it stays blank because the
  // character needs two cells.
  EXPECT_EQ(hl.Row(5).substr(79), " ");
  EXPECT_EQ(Row(6), "漢");
}

TEST_F(ConsoleTest, ALeadByteThatEndsAPrintJoinsTheTrailByteOfTheNext) {
  const std::string hyo = platform::Sjis("表");  // 95h 5Ch
  const std::string lead = hyo.substr(0, 1), trail = hyo.substr(1);
  // Both halves take the colours of the print that completes the character.
  con.Locate(2, 1);
  con.Color(7, 0);
  con.Print("a" + lead);
  con.Color(0, 7);
  con.Print(trail + "b");
  EXPECT_EQ(Row(2), "a表b");
  EXPECT_EQ(con.CursorCol(), 5);
  const uint8_t normal = 0xE1, reverse = 0xE5;
  EXPECT_EQ(m.vram.Attr(2, 1), normal);
  EXPECT_EQ(m.vram.Attr(2, 2), reverse);
  EXPECT_EQ(m.vram.Attr(2, 3), reverse);

  // From column 80 the character goes whole to the next row, as in one print.
  con.Locate(4, 80);
  con.Print(lead);
  con.Print(trail);
  EXPECT_EQ(hl.Row(4).substr(79), " ");
  EXPECT_EQ(Row(5), "表");

  // Not joined: the cursor moved, the line ended, the lead byte's cell was
  // written over, or the next print does not begin with a trail byte.
  struct Case {
    const char* name;
    std::function<void()> between;
    std::string next;
  } cases[] = {
      {"cursor moved", [&] { con.Locate(10, 5); }, trail},
      {"line ended", [&] { con.Print("", true); }, trail},
      {"cell written over", [&] { con.Locate(10, 1), con.Print("z"); }, trail},
      {"no trail byte", [] {}, "\x7F"},
  };
  for (const Case& c : cases) {
    con.Cls();
    con.Locate(10, 1);
    con.Print(lead);
    c.between();
    const int row = con.CursorRow(), col = con.CursorCol();
    con.Print(c.next);
    EXPECT_EQ(Row(10).find("表"), std::string::npos) << c.name;
    EXPECT_GE(con.Screen(row, col), 1) << c.name;
    EXPECT_LE(con.Screen(row, col), 255) << c.name;
  }
}

TEST_F(ConsoleTest, OverwritingHalfACharacterBlanksTheOtherHalf) {
  con.Locate(2, 1);
  con.Print(platform::Sjis("漢字"));
  con.Locate(2, 2);
  con.Print("x");  // over the right half of 漢
  con.Locate(2, 4);
  con.Print("y");  // over the right half of 字
  EXPECT_EQ(Row(2), " x y");
}

TEST_F(ConsoleTest, ColoursBecomeAttributes) {
  struct Case {
    int fore, back;
    uint8_t attr;
  };
  const Case cases[] = {{7, 0, 0xE1}, {0, 6, 0xC5}, {0, 7, 0xE5}, {6, 0, 0xC1},
                        {1, 0, 0x21}, {2, 0, 0x41}, {4, 0, 0x81}};
  for (const Case& c : cases) {
    con.Color(c.fore, c.back);
    EXPECT_EQ(con.Attribute(), c.attr) << c.fore << " on " << c.back;
  }
}

TEST_F(ConsoleTest, ScrollBandAndLineEnds) {
  for (int r = 1; r <= 25; ++r) {
    con.Locate(r, 1);
    // No line end here, or row 25 would scroll the rows already written.
    con.Print("row" + std::to_string(r));
  }
  con.ViewPrint(8, 25);
  con.Locate(25, 1);
  con.Print("last", true);  // scrolls rows 8-25 only
  EXPECT_EQ(Row(7), "row7");
  EXPECT_EQ(Row(8), "row9");
  EXPECT_EQ(Row(24), "last5");  // printed over "row25"
  EXPECT_EQ(Row(25), "");
  con.Cls();  // clears the band only
  EXPECT_EQ(Row(7), "row7");
  EXPECT_EQ(Row(8), "");
  con.ViewPrintOff();
  con.Cls();
  EXPECT_EQ(Row(1), "");
}

TEST_F(ConsoleTest, FullRowWithoutLineEndDoesNotScroll) {
  con.Locate(25, 1);
  // The cursor has passed column 80 of the last row; a scroll at that point would show the z's on
  // row 24.
  con.Print(std::string(80, 'z'));
  con.Locate(1, 1);
  EXPECT_EQ(Row(25), std::string(80, 'z'));
  EXPECT_EQ(Row(24), "");
}

TEST_F(ConsoleTest, NumbersInFields) {
  con.Locate(2, 1);
  con.PrintUsing("####", 42);
  con.Print("|");
  con.PrintUsing("####", 10000);  // wider than its field: printed whole
  con.Print("|");
  con.PrintUsing("###", -7);
  EXPECT_EQ(Row(2), "  42|10000| -7");
}

TEST_F(ConsoleTest, KeyStringsFromTheKeyboardBios) {
  struct Case {
    uint8_t scan, code;
    std::string key;
  };
  const Case cases[] = {
      {platform::scan::kUp, 0, std::string("\0H", 2)},
      {platform::scan::kDown, 0, std::string("\0P", 2)},
      {platform::scan::kLeft, 0, std::string("\0K", 2)},
      {platform::scan::kRight, 0, std::string("\0M", 2)},
      {platform::scan::kRollUp, 0, std::string("\0Q", 2)},
      {platform::scan::kRollDown, 0, std::string("\0I", 2)},
      {platform::scan::kF1, 0, std::string("\0;", 2)},
      {platform::scan::kShiftF1, 0, std::string("\0T", 2)},
      {platform::scan::kTab, 0, std::string("\0\x0F", 2)},
      {platform::scan::kCtrlEnd, 0, std::string("\0u", 2)},
      {platform::scan::kReturn, 0x0D, "\r"},
      {0x1F, 'a', "a"},
  };
  for (const Case& c : cases) {
    // Extended keys come out as 00h and a letter, hence the explicit lengths above: a plain
    // literal would stop at the NUL.
    m.keyboard.Push(c.scan, c.code);
    EXPECT_EQ(con.Inkey(), c.key);
  }
  EXPECT_EQ(con.Inkey(), "");
  // A two-byte character from the converter arrives as one key string.
  m.keyboard.Push(platform::scan::kNone, 0x88);
  // The halves are two queue entries, and one Inkey call has to take both, or the next would start
  // on a lone trail byte.
  m.keyboard.Push(platform::scan::kNone, 0x9F);
  EXPECT_EQ(con.Inkey(), "\x88\x9F");
}

}  // namespace
