// The PC-9801 text screen: character and attribute VRAM, and the display
// cursor the display BIOS places over it.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace platform {

constexpr int kRows = 25;
constexpr int kCols = 80;

// Text VRAM: character words at offset (row-1)*160 + (col-1)*2, attribute bytes
// 2000h further on. A two-byte character fills two cells whose words share a
// non-zero high byte (the JIS cell byte); the left half's low byte is the JIS
// row byte minus 20h, the right half's the same with bit 7 set.
class TextVram {
 public:
  static constexpr uint8_t kShown = 0x01, kReverse = 0x04, kBlue = 0x20, kRed = 0x40, kGreen = 0x80;

  TextVram();
  uint16_t Word(int row, int col) const { return words_[Index(row, col)]; }
  uint8_t Attr(int row, int col) const { return attrs_[Index(row, col)]; }
  // The 80 words / attribute bytes of a row (1 to 25), column 1 first.
  const uint16_t* RowWords(int row) const { return &words_[Index(row, 1)]; }
  const uint8_t* RowAttrs(int row) const { return &attrs_[Index(row, 1)]; }
  // Writes off the screen are ignored.
  void SetWord(int row, int col, uint16_t w) {
    if (!OnScreen(row, col)) return;
    uint16_t& cell = words_[Index(row, col)];
    if (cell == w) return;
    cell = w;
    ++generation_;
  }
  void SetAttr(int row, int col, uint8_t a) {
    if (!OnScreen(row, col)) return;
    uint8_t& cell = attrs_[Index(row, col)];
    if (cell == a) return;
    cell = a;
    ++generation_;
  }
  // Rows top to bottom (those on the screen) all one word and attribute.
  void FillRows(int top, int bottom, uint16_t w, uint8_t a) {
    top = std::max(top, 1), bottom = std::min(bottom, kRows);
    if (top > bottom) return;
    const auto from = static_cast<size_t>(Index(top, 1)),
               to = static_cast<size_t>(Index(bottom, kCols)) + 1;
    bool same = true;  // one pass, which the compiler makes wide
    for (size_t i = from; i < to; ++i) same &= (words_[i] == w) & (attrs_[i] == a);
    if (same) return;
    std::fill(words_.begin() + from, words_.begin() + to, w);
    std::fill(attrs_.begin() + from, attrs_.begin() + to, a);
    ++generation_;
  }
  // Bumped on every change (a write of what is there changes nothing); back
  // ends compare it to skip idle redraws and to tell a waiting program.
  uint64_t Generation() const { return generation_; }

  static bool IsLeftHalf(uint16_t w) { return (w >> 8) != 0 && !(w & 0x80); }
  static bool IsRightHalf(uint16_t w) { return (w >> 8) != 0 && (w & 0x80); }
  // Words of the two halves of a Shift-JIS character.
  static void KanjiWords(unsigned char lead, unsigned char trail, uint16_t& left, uint16_t& right);
  // Shift-JIS bytes of a half's word.
  static void KanjiBytes(uint16_t w, unsigned char& lead, unsigned char& trail);

 private:
  static int Index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  static bool OnScreen(int row, int col) {
    return row >= 1 && row <= kRows && col >= 1 && col <= kCols;
  }
  std::array<uint16_t, kRows * kCols> words_;
  std::array<uint8_t, kRows * kCols> attrs_;
  uint64_t generation_ = 0;
};

// The text cursor: position, shown or hidden, and its scan lines (0-15).
struct TextCursor {
  int row = 1, col = 1;  // col 81: past the last column, shown at 80
  bool visible = true;
  int start = 14, stop = 15;
  int Col() const { return col > kCols ? kCols : col; }
};

// The 80 cells of a text VRAM row as UTF-8 (the glyph table's characters); a
// half character alone, and a cell whose attribute is not "shown", show as a
// blank.
std::string VramRowText(const TextVram& v, int row);

}  // namespace platform
