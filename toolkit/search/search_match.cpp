// The folding of Shift-JIS characters into comparable units, and matching.
#include <algorithm>
#include <array>

#include "platform/text/sjis.h"
#include "toolkit/search/search.h"
#include "toolkit/search/search_folded.h"

namespace toolkit {

namespace {

// The first byte goes high, as in Shift-JIS tables: 82h 60h becomes 8260h. Any length other than
// one or two bytes gives 0.
uint16_t Code(std::string_view sjis) {
  if (sjis.size() == 2)
    return static_cast<uint16_t>(static_cast<unsigned char>(sjis[0]) << 8 |
                                 static_cast<unsigned char>(sjis[1]));
  return sjis.size() == 1 ? static_cast<unsigned char>(sjis[0]) : 0;
}

// A lone "?" is taken to mean that the character has no Shift-JIS form, and 0 stands for no code.
uint16_t SjisCode(char32_t cp) {
  std::string s = platform::Sjis(platform::EncodeUtf8(cp));
  return s == "?" ? 0 : Code(s);
}

// Half-width katakana A1h-DFh as the full-width characters they stand for.
constexpr std::u32string_view kFullKana =
    U"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホ"
    U"マミムメモヤユヨラリルレロワン゛゜";

struct FoldTables {
  std::array<uint16_t, 256> single{};  // a single byte's unit
  // A half-width kana with ﾞ (voiced) or ﾟ (semi-voiced) behind it: the
  // full-width character they compose, 0 when they do not.
  std::array<uint16_t, 256> voiced{}, semi_voiced{};
  std::vector<std::pair<uint16_t, uint16_t>> wide;  // two-byte code -> unit, sorted

  FoldTables() {
    for (int b = 0; b < 256; ++b) single[static_cast<size_t>(b)] = static_cast<uint16_t>(b);
    for (int b = 'a'; b <= 'z'; ++b) single[static_cast<size_t>(b)] = static_cast<uint16_t>(b - 32);
    for (size_t i = 0; i < kFullKana.size(); ++i) {
      const size_t b = 0xA1 + i;
      const char32_t full = kFullKana[i];
      // The index follows the byte order from A1h: B1h is entry 16, ア, and gets the unit 8341h.
      single[b] = SjisCode(full);
      auto composed = [&](char32_t mark) -> uint16_t {
        std::u32string cps = platform::CodePoints(
            platform::ComposedUtf8(platform::EncodeUtf8(full) + platform::EncodeUtf8(mark)));
        // カ with the voiced mark composes to the single code point ガ. ア with it stays two code
        // points and yields 0, which tells Fold to leave the mark alone.
        return cps.size() == 1 ? SjisCode(cps[0]) : 0;
      };
      voiced[b] = composed(0x3099);
      semi_voiced[b] = composed(0x309A);
    }
    // Full-width ASCII (U+FF01-FF5E) and the ideographic space.
    for (char32_t cp = 0xFF01; cp <= 0xFF5E; ++cp) {
      uint16_t code = SjisCode(cp);
      // The unit comes from single, which must already be filled: ａ (U+FF41) maps to index 61h,
      // whose unit is 'A', so width and case fold in one step.
      if (code > 0xFF) wide.emplace_back(code, single[cp - 0xFF01 + 0x21]);
    }
    if (uint16_t space = SjisCode(0x3000); space > 0xFF) wide.emplace_back(space, ' ');
    std::sort(wide.begin(), wide.end());
  }

  // Zero is the lowest unit, so the search lands on the entry for code if there is one. Other
  // codes, such as kanji, are their own unit.
  uint16_t Wide(uint16_t code) const {
    auto it = std::lower_bound(wide.begin(), wide.end(), std::make_pair(code, uint16_t{0}));
    return it != wide.end() && it->first == code ? it->second : code;
  }
};

const FoldTables& Tables() {
  static const FoldTables t;
  return t;
}

}  // namespace

// The bytes B6h DEh 41h (ｶﾞA) give the units 834Bh and 41h with offsets 0, 2, 3. A lead byte with
// nothing behind it is folded as a single byte.
void Fold(std::string_view s, FoldedText& out) {
  const FoldTables& t = Tables();
  out.units.clear();
  out.offsets.clear();
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    out.offsets.push_back(i);
    if (platform::IsLeadByte(b) && i + 1 < s.size()) {
      out.units.push_back(t.Wide(Code(s.substr(i, 2))));
      i += 2;
    } else if (b >= 0xA1 && b <= 0xDF && i + 1 < s.size()) {
      const auto mark = static_cast<unsigned char>(s[i + 1]);
      uint16_t composed = mark == 0xDE ? t.voiced[b] : mark == 0xDF ? t.semi_voiced[b] : 0;
      out.units.push_back(composed ? composed : t.single[b]);
      // The mark is consumed only if it composed; otherwise it becomes a unit of its own in the
      // next round.
      i += composed ? 2 : 1;
    } else {
      out.units.push_back(t.single[b]);
      ++i;
    }
  }
  out.offsets.push_back(s.size());
}

std::optional<TextMatch> FindFolded(const FoldedText& text, const SearchPattern& p,
                                    size_t from_unit) {
  // This also covers a start past the end, which FindText can pass, before an iterator is formed
  // from it. An empty pattern would otherwise match everywhere.
  if (p.empty() || from_unit >= text.units.size()) return std::nullopt;
  auto begin = text.units.begin() + static_cast<std::ptrdiff_t>(from_unit);
  auto it = std::search(begin, text.units.end(), p.units.begin(), p.units.end());
  if (it == text.units.end()) return std::nullopt;
  const size_t u = static_cast<size_t>(it - text.units.begin());
  const size_t pos = text.offsets[u];
  // The length is measured in the text, not the pattern: a one-unit ガ found as ｶﾞ covers two
  // bytes. The extra last offset keeps the index valid for a match at the very end.
  return TextMatch{pos, text.offsets[u + p.units.size()] - pos};
}

SearchPattern MakeSearchPattern(std::string_view sjis) {
  FoldedText f;
  Fold(sjis, f);
  return SearchPattern{std::move(f.units)};
}

std::optional<TextMatch> FindText(std::string_view text, const SearchPattern& p, size_t from) {
  FoldedText f;
  Fold(text, f);
  // A start inside a character moves on to the next one: with offsets 0, 2, 3, from = 1 gives unit
  // 1, at byte 2.
  size_t u = static_cast<size_t>(std::lower_bound(f.offsets.begin(), f.offsets.end(), from) -
                                 f.offsets.begin());
  return FindFolded(f, p, u);
}

}  // namespace toolkit
