// The glyph table, code by code, against a reference held here.
#include "platform/text/glyphs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/text/sjis.h"

namespace platform {
namespace {

int Cells(const std::string& s) {
  int w = 0;
  for (char32_t cp : CodePoints(s)) w += CellWidth(cp);
  return w;
}

// The single-byte set, 16 codes a line, from the PC-9801's character ROM.
const char* const kAnkReference[256] = {
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    " ",
    "→",
    "←",
    "↑",
    "↓",
    " ",
    "!",
    "\"",
    "#",
    "$",
    "%",
    "&",
    "'",
    "(",
    ")",
    "*",
    "+",
    ",",
    "-",
    ".",
    "/",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    ":",
    ";",
    "<",
    "=",
    ">",
    "?",
    "@",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "[",
    "¥",
    "]",
    "^",
    "_",
    "`",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "{",
    "|",
    "}",
    "~",
    " ",
    "▁",
    "▂",
    "▃",
    "▄",
    "▅",
    "▆",
    "▇",
    "█",
    "▏",
    "▎",
    "▍",
    "▌",
    "▋",
    "▊",
    "▉",
    "┼",
    "┴",
    "┬",
    "┤",
    "├",
    "▔",
    "─",
    "│",
    "▕",
    "┌",
    "┐",
    "└",
    "┘",
    "╭",
    "╮",
    "╰",
    "╯",
    " ",
    "｡",
    "｢",
    "｣",
    "､",
    "･",
    "ｦ",
    "ｧ",
    "ｨ",
    "ｩ",
    "ｪ",
    "ｫ",
    "ｬ",
    "ｭ",
    "ｮ",
    "ｯ",
    "ｰ",
    "ｱ",
    "ｲ",
    "ｳ",
    "ｴ",
    "ｵ",
    "ｶ",
    "ｷ",
    "ｸ",
    "ｹ",
    "ｺ",
    "ｻ",
    "ｼ",
    "ｽ",
    "ｾ",
    "ｿ",
    "ﾀ",
    "ﾁ",
    "ﾂ",
    "ﾃ",
    "ﾄ",
    "ﾅ",
    "ﾆ",
    "ﾇ",
    "ﾈ",
    "ﾉ",
    "ﾊ",
    "ﾋ",
    "ﾌ",
    "ﾍ",
    "ﾎ",
    "ﾏ",
    "ﾐ",
    "ﾑ",
    "ﾒ",
    "ﾓ",
    "ﾔ",
    "ﾕ",
    "ﾖ",
    "ﾗ",
    "ﾘ",
    "ﾙ",
    "ﾚ",
    "ﾛ",
    "ﾜ",
    "ﾝ",
    "ﾞ",
    "ﾟ",
    "═",
    "╞",
    "╪",
    "╡",
    "◢",
    "◣",
    "◥",
    "◤",
    "♠",
    "♥",
    "♦",
    "♣",
    "●",
    "○",
    "╱",
    "╲",
    // 円年月日時分秒 in one cell each: narrow stand-ins.
    "╳",
    "¥",
    "y",
    "m",
    "d",
    "h",
    "'",
    "\"",
    " ",
    " ",
    " ",
    " ",
    "\\",
    " ",
    " ",
    " ",
};

TEST(Charset, EverySingleByteCodeMatchesTheReference) {
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(AnkGlyph(static_cast<uint8_t>(c)), kAnkReference[c]) << std::hex << c;
    EXPECT_EQ(Cells(AnkGlyph(static_cast<uint8_t>(c))), 1) << std::hex << c;
  }
}

// The line-drawing row 869Fh-86FCh as two cells each: the character and the
// line that joins it to the right, or a blank where nothing leaves that side.
const char* const kLineRowReference[94] = {
    "  ", "  ", "  ", "──", "━━", "│ ", "┃ ", "┄┄", "┅┅", "┆ ", "┇ ", "┈┈", "┉┉", "┊ ", "┋ ", "┌─",
    "┍━", "┎─", "┏━", "┐ ", "┑ ", "┒ ", "┓ ", "└─", "┕━", "┖─", "┗━", "┘ ", "┙ ", "┚ ", "┛ ", "├─",
    "┝━", "┞─", "┟─", "┠─", "┡━", "┢━", "┣━", "┤ ", "┥ ", "┦ ", "┧ ", "┨ ", "┩ ", "┪ ", "┫ ", "┬─",
    "┭─", "┮━", "┯━", "┰─", "┱─", "┲━", "┳━", "┴─", "┵─", "┶━", "┷━", "┸─", "┹─", "┺━", "┻━", "┼─",
    "┽─", "┾━", "┿━", "╀─", "╁─", "╂─", "╃─", "╄━", "╅─", "╆━", "╇━", "╈━", "╉─", "╊━", "╋━", "  ",
    "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ", "  ",
};

// The trail bytes of a Shift-JIS row pair: the first row 40h-7Eh, 80h-9Eh;
// the second 9Fh-FCh.
std::vector<uint8_t> Trails(bool second_row) {
  std::vector<uint8_t> t;
  if (second_row) {
    for (int b = 0x9F; b <= 0xFC; ++b) t.push_back(static_cast<uint8_t>(b));
  } else {
    for (int b = 0x40; b <= 0x9E; ++b)
      if (b != 0x7F) t.push_back(static_cast<uint8_t>(b));
  }
  return t;
}

TEST(Charset, ThePc98RowsMatchTheReference) {
  std::vector<uint8_t> row9 = Trails(false), row10 = Trails(true), row11 = Trails(false),
                       row12 = Trails(true);
  ASSERT_EQ(row12.size(), 94u);
  for (size_t i = 0; i < 94; ++i) {
    // Row 9: ASCII 21h-7Eh (5Ch the yen sign), then a blank.
    char ascii = static_cast<char>(0x21 + i);
    std::string want9 = ascii == '\\' ? std::string("¥ ") : std::string(1, ascii) + " ";
    EXPECT_EQ(KanjiGlyph(0x85, row9[i]), want9) << std::hex << int(row9[i]);
    // Row 10: the half-width katakana A1h-DFh, then blanks.
    std::string want10 = i < 63 ? std::string(kAnkReference[0xA1 + i]) + " " : "  ";
    EXPECT_EQ(KanjiGlyph(0x85, row10[i]), want10) << std::hex << int(row10[i]);
    EXPECT_EQ(KanjiGlyph(0x86, row11[i]), "  ") << std::hex << int(row11[i]);
    EXPECT_EQ(KanjiGlyph(0x86, row12[i]), kLineRowReference[i]) << std::hex << int(row12[i]);
  }
}

TEST(Charset, JisAndNecRow13FromTheCodePageTable) {
  struct Case {
    uint8_t lead, trail;
    const char* glyph;
  } cases[] = {
      {0x88, 0x9F, "亜"},
      {0x93, 0xFA, "日"},
      {0x96, 0x7B, "本"},
      {0x82, 0xA0, "あ"},
      {0x83, 0x41, "ア"},
      {0x81, 0x40, "　"},
      {0x81, 0x5F, "＼"},
      {0x81, 0x60, "～"},
      {0x87, 0x40, "① "},
      {0x87, 0x54, "Ⅰ "},
      {0x87, 0x5F, "㍉"},
      {0x87, 0x8A, "㈱"},
      {0x87, 0x9C, "∪ "},
      {0xEA, 0xA4, "熙"},
      {0xFA, 0x40, "ⅰ "},
      // Narrow in a terminal, two cells here: a blank keeps the columns.
      {0x83, 0x9F, "Α "},
      {0x84, 0x40, "А "},
      {0x81, 0x9B, "○ "},
      {0x81, 0xA8, "→ "},
      // The JIS line-drawing row joins up like the PC-9801's own.
      {0x84, 0x9F, "──"},
      {0x84, 0xA1, "┌─"},
      {0x84, 0xA2, "┐ "},
      {0x84, 0xA0, "│ "},
      // Undefined codes: two blanks.
      {0x82, 0x40, "  "},
      {0x88, 0x40, "  "},
      {0xEF, 0x40, "  "},
      {0x81, 0x7F, "  "},
      {0xF0, 0x40, "  "},  // user-defined characters: none on this machine
  };
  for (const Case& c : cases)
    EXPECT_EQ(KanjiGlyph(c.lead, c.trail), c.glyph) << std::hex << int(c.lead) << int(c.trail);
}

TEST(Charset, EveryTwoByteCodeTakesTwoCellsAsTheTerminalCountsThem) {
  ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
  int defined = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (lead >= 0xA0 && lead < 0xE0) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      std::string g = KanjiGlyph(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
      int ours = 0, libc = 0;
      for (char32_t cp : CodePoints(g)) {
        ours += CellWidth(cp);
        libc += wcwidth(static_cast<wchar_t>(cp));
      }
      ASSERT_EQ(ours, 2) << std::hex << lead << " " << trail;
      ASSERT_EQ(libc, 2) << std::hex << lead << " " << trail << " " << g;
      if (g != "  ") ++defined;
    }
  }
  EXPECT_GT(defined, 7000);  // JIS X 0208, row 13, the extensions, the PC-9801 rows
}

}  // namespace
}  // namespace platform
