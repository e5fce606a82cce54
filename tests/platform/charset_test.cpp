// The glyph table: one cell for every single-byte code and two for every
// two-byte one, the code page where it has the character, the PC-9801's own
// rows in their forms.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/text/glyphs.h"
#include "platform/text/sjis.h"

namespace platform {
namespace {

int Cells(const std::string& s) {
  int w = 0;
  for (char32_t cp : CodePoints(s)) w += CellWidth(cp);
  return w;
}

// Every single-byte code takes one cell; the printable ASCII characters
// (5Ch the yen sign) and the half-width katakana are those of the code page.
TEST(Charset, SingleByteCodesTakeOneCellAndFollowTheCodePage) {
  for (int c = 0; c < 256; ++c)
    EXPECT_EQ(Cells(AnkGlyph(static_cast<uint8_t>(c))), 1) << std::hex << c;
  for (int c = 0x20; c <= 0xDF; ++c) {
    if (c >= 0x7F && c < 0xA1) continue;
    const std::string code(1, static_cast<char>(c));
    EXPECT_EQ(AnkGlyph(static_cast<uint8_t>(c)), c == 0x5C ? "¥" : Utf8(code)) << std::hex << c;
  }
}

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

TEST(Charset, ThePc98RowsShowTheirForms) {
  std::vector<uint8_t> row9 = Trails(false), row10 = Trails(true), row11 = Trails(false);
  ASSERT_EQ(row10.size(), 94u);
  for (size_t i = 0; i < 94; ++i) {
    // Row 9: ASCII 21h-7Eh (5Ch the yen sign), then a blank.
    char ascii = static_cast<char>(0x21 + i);
    std::string want9 = ascii == '\\' ? std::string("¥ ") : std::string(1, ascii) + " ";
    EXPECT_EQ(KanjiGlyph(0x85, row9[i]), want9) << std::hex << int(row9[i]);
    // Row 10: the half-width katakana A1h-DFh, then blanks.
    std::string want10 = i < 63 ? AnkGlyph(static_cast<uint8_t>(0xA1 + i)) + " " : "  ";
    EXPECT_EQ(KanjiGlyph(0x85, row10[i]), want10) << std::hex << int(row10[i]);
    EXPECT_EQ(KanjiGlyph(0x86, row11[i]), "  ") << std::hex << int(row11[i]);
  }
}

// Row 12, the PC-9801's line drawing, in two cells: the character, then the
// line that leaves it to the right, or a blank where none does. The
// characters of the ESC/P line-drawing map and its two dashed lines; 869Fh
// and 86FCh hold none.
TEST(Charset, LineDrawingJoinsToTheRight) {
  struct Case {
    uint8_t trail;
    const char* glyph;
  } cases[] = {
      {0xA2, "──"}, {0xA3, "━━"}, {0xA4, "│ "}, {0xA5, "┃ "}, {0xAE, "┌─"},
      {0xB1, "┏━"}, {0xB2, "┐ "}, {0xB5, "┓ "}, {0xB6, "└─"}, {0xB9, "┗━"},
      {0xBA, "┘ "}, {0xBD, "┛ "}, {0xC2, "┠─"}, {0xBE, "├─"}, {0xC6, "┤ "},
      {0xCA, "┨ "}, {0xA6, "┄┄"}, {0xAA, "┈┈"}, {0x9F, "  "}, {0xFC, "  "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KanjiGlyph(0x86, c.trail), c.glyph) << std::hex << int(c.trail);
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
