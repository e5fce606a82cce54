/*
 * Turns the machine's text VRAM and graphics plane into a grid of terminal cells, each with a
 * character, a width and two colours. ComposeRow does the work for one row: it reads one-byte
 * codes and two-cell kanji, and puts line strokes of the plane into cells that hold no text.
 * ComposeScreen builds the whole grid afresh, while ScreenComposer keeps its last grid and the
 * VRAM contents behind it, and composes again only the rows that differ. Both share PackKanji's
 * 64-bit form of a kanji, which the composer also caches by word.
 */
#include "platform/terminal/screen_mirror.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/terminal/outline_strokes.h"
#include "platform/text/glyphs.h"
#include "platform/text/sjis.h"

namespace platform::terminal {

namespace {

// The character of a glyph at byte i, and i moved past it.
char32_t FirstCodePoint(const std::string& s, size_t& i) {
  Utf8Char u = DecodeUtf8(std::string_view(s).substr(i));
  // Moves on by at least one byte even when nothing could be decoded, so a caller stepping through
  // a glyph gets past it.
  i += u.size > 0 ? u.size : 1;
  return u.status == Utf8Char::kValid ? u.cp : U'\uFFFD';
}

// The first character of a one-byte code's glyph, worked out once for each
// code shown (a screen shows a few dozen of the 256).
char32_t AnkCodePoint(uint8_t code) {
  static constexpr char32_t kNotYet = 0xFFFFFFFF;
  static std::array<char32_t, 256> known = [] {
    std::array<char32_t, 256> t;
    t.fill(kNotYet);
    return t;
  }();
  char32_t& cp = known[code];
  if (cp == kNotYet) {
    const std::string g = AnkGlyph(code);
    size_t i = 0;
    cp = FirstCodePoint(g, i);
  }
  return cp;
}

// The cell's colours; true when its background is the graphics plane's.
bool Colours(const Machine& m, int row, int col, Cell& cell) {
  uint8_t a = m.vram.Attr(row, col);
  uint8_t colour =
      (a & TextVram::kBlue ? 1 : 0) | (a & TextVram::kRed ? 2 : 0) | (a & TextVram::kGreen ? 4 : 0);
  // The graphics plane shows wherever the text background is black.
  uint8_t under = m.graphics.Dot((col - 1) * 8 + 4, (row - 1) * 16 + 8);
  // 18 becomes 2, but 16 itself is kept, so a background is always 0 to 16.
  if (under > 16) under &= 15;
  // Reverse fills the cell with its colour and hides the plane. With colour 0 the fill would be
  // black, so the cell is handled below, where the plane shows through.
  if ((a & TextVram::kReverse) && colour != 0) {
    cell.fg = 0, cell.bg = colour;
    return false;
  }
  cell.fg = (a & TextVram::kReverse) ? 0 : colour, cell.bg = under;
  return true;
}

bool Shown(const Machine& m, int row, int col) { return m.vram.Attr(row, col) & TextVram::kShown; }

}  // namespace

char32_t AmbiguousStandIn(char32_t cp) {
  if (cp >= 0x2500 && cp <= 0x257F) {
    switch (cp) {
      case 0x2500:
      case 0x2501:
      case 0x2504:
      case 0x2505:
      case 0x2508:
      case 0x2509:
      case 0x2550:
      case 0x254C:
      case 0x254D: return U'-';
      case 0x2502:
      case 0x2503:
      case 0x2506:
      case 0x2507:
      case 0x250A:
      case 0x250B:
      case 0x2551:
      case 0x254E:
      case 0x254F: return U'|';
      case 0x2571: return U'/';
      case 0x2572: return U'\\';
      case 0x2573: return U'X';
      // Corners, tees and crossings all end up here, such as U+250C and U+253C.
      default: return U'+';
    }
  }
  if (cp >= 0x2580 && cp <= 0x259F) return cp <= 0x2583 ? U'_' : cp == 0x2594 ? U'~' : U'#';
  switch (cp) {
    case 0x2190: return U'<';
    case 0x2191: return U'^';
    case 0x2192: return U'>';
    case 0x2193: return U'v';
    case 0x25E2:
    case 0x25E3:
    case 0x25E4:
    case 0x25E5: return U'#';
    case 0x25CF: return U'*';
    case 0x25CB: return U'o';
    case 0x2660: return U'S';
    case 0x2665: return U'H';
    case 0x2666: return U'D';
    case 0x2663: return U'C';
    default: return cp;
  }
}

namespace {

// Layout of a packed kanji: bits 0-15 the word, 16-36 the first character, 37-57 the second, 58
// wide, 59 filled in. The last one tells a real entry from a zeroed slot, even for word 0.
constexpr uint64_t kKept = 1ull << 59, kWide = 1ull << 58;

// A left-half word's characters, packed as ScreenComposer keeps them.
uint64_t PackKanji(uint16_t w) {
  unsigned char lead, trail;
  TextVram::KanjiBytes(w, lead, trail);
  std::string g = KanjiGlyph(lead, trail);
  size_t i = 0;
  const char32_t first = FirstCodePoint(g, i);
  const bool wide = CellWidth(first) == 2;
  // A glyph may be two narrow characters, one per cell. i already stands past the first; if
  // nothing follows it, the right cell gets a space.
  const char32_t second = !wide && i < g.size() ? FirstCodePoint(g, i) : U' ';
  return kKept | (wide ? kWide : 0) | uint64_t{second} << 37 | uint64_t{first} << 16 | w;
}

// The cells of row r. kanji(word): PackKanji of a left-half word.
template <typename Kanji>
void ComposeRow(const Machine& m, int r, bool ambiguous_wide, ScreenCells& out,
                StrokeCache* strokes, Kanji&& kanji) {
  const TextVram& v = m.vram;
  auto narrow = [&](char32_t cp) { return ambiguous_wide ? AmbiguousStandIn(cp) : cp; };
  for (int c = 1; c <= kCols; ++c) {
    Cell& cell = At(out, r, c);
    cell = Cell{};
    bool plane_shows = Colours(m, r, c, cell);
    uint16_t w = v.Word(r, c);
    // A zero high byte means a one-byte code, which fills this cell alone.
    if ((w >> 8) == 0) {
      cell.ch = Shown(m, r, c) ? narrow(AnkCodePoint(static_cast<uint8_t>(w & 0xFF))) : U' ';
      // Where no text covers it, a one-dot line of the plane shows as a stroke.
      uint8_t line;
      // (A tile of one colour has none.)
      if (cell.ch == U' ' && plane_shows && !m.graphics.TileIsOneColour(c - 1, r - 1))
        if (char32_t stroke = strokes ? strokes->At(m.graphics, r, c, line)
                                      : OutlineStroke(m.graphics, r, c, line))
          cell.ch = narrow(stroke), cell.fg = line;
      continue;
    }
    // The right half must be the same word with bit 7 set. The column is tested first, so that c +
    // 1 is not read past the row's end.
    if (!(TextVram::IsLeftHalf(w) && c < kCols && v.Word(r, c + 1) == (w | 0x80))) {
      continue;  // a half character left alone shows as a blank
    }
    const uint64_t k = kanji(w);
    const char32_t first = static_cast<char32_t>(k >> 16 & 0x1FFFFF);
    Cell& right = At(out, r, c + 1);
    right = Cell{};
    if (k & kWide) {
      // One wide character can have only one pair of colours, so the right cell takes the left's
      // and its own attributes are ignored. Width 0 then marks it as covered.
      right = cell;
      if (Shown(m, r, c)) {
        cell.ch = first, cell.width = 2;
        right.ch = 0, right.width = 0;
      }
    } else {
      // Two narrow characters are independent cells, each with the colours and the shown bit of
      // its own column.
      Colours(m, r, c + 1, right);
      if (Shown(m, r, c)) cell.ch = narrow(first);
      if (Shown(m, r, c + 1)) right.ch = narrow(static_cast<char32_t>(k >> 37 & 0x1FFFFF));
    }
    // Together with the loop's own step this passes the right half, which would otherwise be taken
    // for a lone half and blanked.
    ++c;
  }
}

}  // namespace

void ComposeScreen(const Machine& m, bool ambiguous_wide, ScreenCells& out, StrokeCache* strokes) {
  for (int r = 1; r <= kRows; ++r) ComposeRow(m, r, ambiguous_wide, out, strokes, PackKanji);
}

uint64_t ScreenComposer::KanjiCells::Of(uint16_t word) {
  // Each word has one slot, and words that share it replace each other. The word in the low 16
  // bits shows whether the entry is the one asked for.
  uint64_t& slot = slots_[(word * 0x9E37u >> 6) % slots_.size()];
  if (!(slot & kKept) || static_cast<uint16_t>(slot) != word) slot = PackKanji(word);
  return slot;
}

const ScreenCells& ScreenComposer::Compose(const Machine& m, bool ambiguous_wide) {
  const TextVram& v = m.vram;
  // The plane can show in any row and the width setting changes characters everywhere, so a change
  // in either makes every row stale.
  const bool all =
      !valid_ || ambiguous_wide != ambiguous_wide_ || m.graphics.Generation() != graphics_gen_;
  auto kanji = [this](uint16_t w) { return kanji_.Of(w); };
  for (int r = 1; r <= kRows; ++r) {
    const size_t at = static_cast<size_t>(r - 1) * kCols;
    const uint16_t* words = v.RowWords(r);
    const uint8_t* attrs = v.RowAttrs(r);
    // A row's cells depend on no other row's text, so equal words and attributes mean the cells
    // kept from last time still hold.
    if (!all && std::equal(words, words + kCols, &words_[at]) &&
        std::equal(attrs, attrs + kCols, &attrs_[at]))
      continue;
    std::copy(words, words + kCols, &words_[at]);
    std::copy(attrs, attrs + kCols, &attrs_[at]);
    ComposeRow(m, r, ambiguous_wide, cells_, &strokes_, kanji);
  }
  graphics_gen_ = m.graphics.Generation();
  ambiguous_wide_ = ambiguous_wide;
  valid_ = true;
  // The grid is the composer's own, and the next call overwrites it in place.
  return cells_;
}

}  // namespace platform::terminal
