#include "platform/terminal/vram_text.h"

#include <iconv.h>
#include <locale.h>

#include <string>
#include <unordered_map>

#include "platform/machine/text_vram.h"
#include "platform/text/glyphs.h"
#include "platform/text/sjis.h"

namespace platform::terminal {

namespace {

constexpr unsigned char kGetaLead = 0x81, kGetaTrail = 0xAC;  // 〓

// The single-byte codes of the ANK set's graphic characters (frames, blocks,
// arrows, suits), from the glyph table itself.
const std::unordered_map<char32_t, uint8_t>& AnkCodes() {
  static const std::unordered_map<char32_t, uint8_t> codes = [] {
    std::unordered_map<char32_t, uint8_t> m;
    for (int code = 1; code <= 0xFF; ++code) {
      if (code >= 0xA1 && code <= 0xDF) continue;  // katakana: by the code page
      std::u32string g = CodePoints(AnkGlyph(static_cast<uint8_t>(code)));
      if (g.size() == 1 && g[0] >= 0x80) m.emplace(g[0], static_cast<uint8_t>(code));
    }
    return m;
  }();
  return codes;
}

// The plain-ASCII spelling of a character when it is one letter or sign
// (transliteration needs a UTF-8 character type, whatever the process has).
char AsciiSpelling(char32_t cp) {
  static iconv_t cd = iconv_open("ASCII//TRANSLIT", "UTF-8");
  static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  if (cd == reinterpret_cast<iconv_t>(-1) || utf8 == nullptr) return '?';
  locale_t previous = uselocale(utf8);
  std::string in = EncodeUtf8(cp);
  char out[8];
  char* ip = in.data();
  char* op = out;
  size_t il = in.size(), ol = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  bool one = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && op - out == 1;
  uselocale(previous);
  return one && out[0] >= 0x20 && out[0] < 0x7F ? out[0] : '?';
}

VramChar OneCell(char32_t cp) {
  VramChar v;
  if (cp >= 0x20 && cp < 0x7F) {
    v.left = static_cast<uint16_t>(cp);
    return v;
  }
  auto ank = AnkCodes().find(cp);
  if (ank != AnkCodes().end()) {
    v.left = ank->second;
    return v;
  }
  std::string sjis = Sjis(EncodeUtf8(cp));
  if (sjis.size() == 1 && sjis != "?") {
    v.left = static_cast<unsigned char>(sjis[0]);
    return v;
  }
  v.left = static_cast<unsigned char>(AsciiSpelling(cp));
  return v;
}

VramChar TwoCells(char32_t cp) {
  std::string sjis = Sjis(EncodeUtf8(cp));
  unsigned char lead = kGetaLead, trail = kGetaTrail;
  if (sjis.size() == 2 && IsLeadByte(static_cast<unsigned char>(sjis[0]))) {
    lead = static_cast<unsigned char>(sjis[0]), trail = static_cast<unsigned char>(sjis[1]);
  }
  VramChar v;
  v.two_cells = true;
  TextVram::KanjiWords(lead, trail, v.left, v.right);
  // A code that VRAM cannot hold as it is (duplicated code page codes) is 〓 too.
  unsigned char l2, t2;
  TextVram::KanjiBytes(v.left, l2, t2);
  if (l2 != lead || t2 != trail) TextVram::KanjiWords(kGetaLead, kGetaTrail, v.left, v.right);
  return v;
}

}  // namespace

VramChar VramCharOf(char32_t cp, int cells) {
  // Outside programs write the same few characters again and again.
  static std::unordered_map<char32_t, VramChar> cache[2];
  auto& c = cache[cells == 2 ? 1 : 0];
  auto it = c.find(cp);
  if (it != c.end()) return it->second;
  VramChar v = cells == 2 ? TwoCells(cp) : OneCell(cp);
  if (c.size() < 65536) c.emplace(cp, v);
  return v;
}

}  // namespace platform::terminal
