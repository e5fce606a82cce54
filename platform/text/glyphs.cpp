#include "platform/text/glyphs.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>

#include "platform/text/cp932_table.h"
#include "platform/text/sjis.h"

namespace platform {

namespace {

// 80h-9Fh and E0h-FFh of the ANK set: block elements, frame pieces, card
// suits and the units. 円年月日時分秒 are one cell on the PC-9801 but wide in a
// terminal, so they are drawn as narrow substitutes that keep the columns.
const char* const kHigh80[32] = {"▁", "▂", "▃", "▄", "▅", "▆", "▇", "█", "▏", "▎", "▍",
                                 "▌", "▋", "▊", "▉", "┼", "┴", "┬", "┤", "├", "▔", "─",
                                 "│", "▕", "┌", "┐", "└", "┘", "╭", "╮", "╰", "╯"};
const char* const kHighE0[32] = {"═", "╞",  "╪", "╡", "◢", "◣", "◥",  "◤", "♠", "♥", "♦",
                                 "♣", "●",  "○", "╱", "╲", "╳", "¥",  "y", "m", "d", "h",
                                 "'", "\"", " ", " ", " ", " ", "\\", " ", " ", " "};

// For U+2500-U+254B (the order of the PC-9801's line-drawing row, which
// starts at 86A2h): what the character's right arm is, so that a two-cell
// form can continue it into the second cell. l light, h heavy, d dashed (the
// character itself), n none.
constexpr char kRightArm[] =
    "lhnnddnnddnn"
    "lhlh"
    "nnnn"
    "lhlh"
    "nnnn"
    "lhlllhhh"
    "nnnnnnnn"
    "llhhllhh"
    "llhhllhh"
    "llhhllllhlhhhlhh";
static_assert(sizeof kRightArm - 1 == 0x4C);

// A line-drawing character in two cells: the character, then its right arm.
std::string TwoCellLine(char32_t cp) {
  std::string s = EncodeUtf8(cp);
  switch (kRightArm[cp - 0x2500]) {
    case 'l': return s + "─";
    case 'h': return s + "━";
    case 'd': return s + s;
    default: return s + " ";
  }
}

// The PC-9801's own rows, 8540h-86FCh (JIS rows 9-12).
std::string NecRows(uint8_t lead, uint8_t trail) {
  unsigned char j1, j2;
  SjisToJis(lead, trail, j1, j2);
  int row = j1 - 0x20;
  if (j2 < 0x21 || j2 > 0x7E) return "  ";
  switch (row) {
    case 9:  // two-byte forms of the ASCII characters
      return (j2 == 0x5C ? std::string("¥") : std::string(1, static_cast<char>(j2))) + " ";
    case 10:  // two-byte forms of the half-width katakana
      if (j2 <= 0x5F) return EncodeUtf8(0xFF61 + (j2 - 0x21)) + " ";
      return "  ";
    case 12:  // line drawing, in the order of U+2500-U+254B
      if (j2 >= 0x24 && j2 <= 0x6F) return TwoCellLine(0x2500 + (j2 - 0x24));
      return "  ";
    default: return "  ";
  }
}

std::string Cp932(uint8_t lead, uint8_t trail) {
  // The pair's bytes as the conversion reads them: "" when any fails.
  const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  std::string_view in(bytes, 2);
  std::string out;
  for (size_t i = 0; i < in.size();) {
    cp932::Decoded d = cp932::DecodeAt(in, i);
    if (!d.taken) return "";
    out += EncodeUtf8(d.cp);
    i += d.taken;
  }
  return out;
}

// Any two-byte glyph made exactly two cells wide.
std::string TwoCells(const std::string& glyph) {
  std::u32string cps = CodePoints(glyph);
  for (char32_t cp : cps)
    if (cp >= 0xE000 && cp <= 0xF8FF) return "  ";  // user-defined characters
  int width = 0;
  for (char32_t cp : cps) width += CellWidth(cp);
  if (width == 2) return glyph;
  if (width == 1 && cps.size() == 1) {
    char32_t cp = cps[0];
    if (cp >= 0x2500 && cp <= 0x254B) return TwoCellLine(cp);
    if (cp == 0x2015 || cp == 0x2500) return glyph + glyph;  // horizontal bar
    return glyph + " ";
  }
  return "  ";
}

std::string ComputeKanjiGlyph(uint8_t lead, uint8_t trail) {
  if (!IsLeadByte(lead) || !IsTrailByte(trail)) return "  ";
  if (lead == 0x85 || lead == 0x86) return NecRows(lead, trail);
  return TwoCells(Cp932(lead, trail));
}

}  // namespace

int CellWidth(char32_t cp) {
  if (cp == 0) return 0;
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return 0;
  if ((cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x3099 && cp <= 0x309A) || cp == 0x200B) return 0;
  struct Range {
    char32_t lo, hi;
  };
  static constexpr Range kWide[] = {
      {0x1100, 0x115F},  {0x231A, 0x231B}, {0x2329, 0x232A}, {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
      {0x23F3, 0x23F3},  {0x25FD, 0x25FE}, {0x2614, 0x2615}, {0x2648, 0x2653},   {0x267F, 0x267F},
      {0x2693, 0x2693},  {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
      {0x26CE, 0x26CE},  {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
      {0x26FA, 0x26FA},  {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B},   {0x2728, 0x2728},
      {0x274C, 0x274C},  {0x274E, 0x274E}, {0x2753, 0x2755}, {0x2757, 0x2757},   {0x2795, 0x2797},
      {0x27B0, 0x27B0},  {0x27BF, 0x27BF}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50},   {0x2B55, 0x2B55},
      {0x2E80, 0x303E},  {0x3041, 0x3098}, {0x309B, 0x33FF}, {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
      {0xA000, 0xA4CF},  {0xA960, 0xA97F}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
      {0xFE30, 0xFE6F},  {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF},
      {0x20000, 0x3FFFD}};
  static_assert(std::is_sorted(std::begin(kWide), std::end(kWide),
                               [](const Range& a, const Range& b) { return a.hi < b.lo; }));
  if (cp < kWide[0].lo) return 1;
  // The last range that starts at or before cp.
  const Range* r = std::upper_bound(std::begin(kWide), std::end(kWide), cp,
                                    [](char32_t c, const Range& x) { return c < x.lo; }) -
                   1;
  return cp <= r->hi ? 2 : 1;
}

std::string AnkGlyph(uint8_t code) {
  if (code == 0x5C) return "¥";
  if (code >= 0x20 && code < 0x7F) return std::string(1, static_cast<char>(code));
  switch (code) {
    case 0x1C: return "→";
    case 0x1D: return "←";
    case 0x1E: return "↑";
    case 0x1F: return "↓";
    default: break;
  }
  if (code >= 0xA1 && code <= 0xDF) return EncodeUtf8(0xFF61 + (code - 0xA1));
  if (code >= 0x80 && code <= 0x9F) return kHigh80[code - 0x80];
  if (code >= 0xE0) return kHighE0[code - 0xE0];
  return " ";
}

namespace {

// Glyphs of two-byte characters, made when first asked for: a row of trail
// bytes per lead byte, each glyph a few UTF-8 bytes kept in place.
constexpr int kLeads = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
constexpr int kTrails = 0xFC - 0x40 + 1;
struct Glyph {
  uint8_t size = 0xFF;  // 0xFF: not made yet
  char bytes[7];
};
struct GlyphRow {
  Glyph glyphs[kTrails];
};

int LeadIndex(uint8_t lead) { return lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1); }

}  // namespace

std::string KanjiGlyph(uint8_t lead, uint8_t trail) {
  if (!IsLeadByte(lead) || lead > 0xFC || !IsTrailByte(trail)) return "  ";
  static std::mutex mu;
  static std::unique_ptr<GlyphRow> rows[kLeads];
  std::lock_guard<std::mutex> lock(mu);
  std::unique_ptr<GlyphRow>& row = rows[LeadIndex(lead)];
  if (!row) row = std::make_unique<GlyphRow>();
  Glyph& g = row->glyphs[trail - 0x40];
  if (g.size == 0xFF) {
    std::string made = ComputeKanjiGlyph(lead, trail);
    if (made.size() > sizeof g.bytes) return made;  // not kept: no glyph is this long
    g.size = static_cast<uint8_t>(made.size());
    made.copy(g.bytes, made.size());
  }
  return std::string(g.bytes, g.size);
}

}  // namespace platform
