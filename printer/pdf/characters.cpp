#include "printer/pdf/characters.h"

#include <string>

#include "platform/text/glyphs.h"
#include "platform/text/sjis.h"

namespace pdf_printer {

namespace {

char32_t FirstCodePoint(const std::string& utf8) {
  platform::Utf8Char c = platform::DecodeUtf8(utf8);
  return c.status == platform::Utf8Char::kValid ? c.cp : 0;
}

}  // namespace

char32_t AnkCharacter(uint8_t code) {
  // 円年月日時分秒: the glyph table gives narrow stand-ins for a terminal; on
  // paper they are the characters themselves, drawn in one column.
  static constexpr char32_t kUnits[] = {U'円', U'年', U'月', U'日', U'時', U'分', U'秒'};
  if (code >= 0xF1 && code <= 0xF7) return kUnits[code - 0xF1];
  if (code < 0x20 || code == 0x7F) return U' ';
  char32_t cp = FirstCodePoint(platform::AnkGlyph(code));
  return cp ? cp : U' ';
}

char32_t KanjiCharacter(uint8_t j1, uint8_t j2, bool nec_rows) {
  if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return 0;
  int row = j1 - 0x20;
  if (row > 84 || (row >= 9 && row <= 15 && !(nec_rows && row <= 13))) return 0;
  unsigned char lead, trail;
  platform::JisToSjis(j1, j2, lead, trail);
  // The glyph table's two-cell form: the character first, then what fills
  // the second cell; two plain blanks where the set has no character.
  std::string glyph = platform::KanjiGlyph(lead, trail);
  if (glyph == "  ") return 0;
  return FirstCodePoint(glyph);
}

}  // namespace pdf_printer
