// What the terminal should show for the emulated screen, cell by cell: the
// text VRAM's glyphs and attribute colours over the graphics plane, with the
// plane's one-dot lines as strokes where no text covers them. The mouse
// driver's cursor is not drawn: the terminal's own pointer stands for it.
// Pure: machine state in, cells out.
#pragma once
#include <array>
#include <cstdint>
#include <type_traits>

#include "platform/machine/machine.h"
#include "platform/terminal/outline_strokes.h"

namespace platform::terminal {

struct Cell {
  char32_t ch = U' ';
  // 1 a narrow glyph; 2 the left cell of a wide glyph; 0 the cell its right
  // half covers (ch is then 0 and nothing is drawn there).
  uint8_t width = 1;
  // Colours in the machine's numbering: 0-7 the text colours, 8-16 the
  // graphics plane's further colours (a foreground only for a stroke).
  uint8_t fg = 7, bg = 0;
  // Unused: a cell then has no padding, and rows of cells compare as bytes.
  uint8_t unused = 0;
  bool operator==(const Cell&) const = default;
};
static_assert(std::has_unique_object_representations_v<Cell>);

using ScreenCells = std::array<Cell, kRows * kCols>;

inline Cell& At(ScreenCells& s, int row, int col) { return s[(row - 1) * kCols + (col - 1)]; }
inline const Cell& At(const ScreenCells& s, int row, int col) {
  return s[(row - 1) * kCols + (col - 1)];
}

// The cells of the whole screen. ambiguous_wide replaces the characters that
// such a terminal would draw two cells wide by ASCII stand-ins. strokes: the
// plane's strokes kept from the last call, if any.
void ComposeScreen(const Machine& m, bool ambiguous_wide, ScreenCells& out,
                   StrokeCache* strokes = nullptr);

// The ASCII stand-in of an ambiguous-width character, or the character itself.
char32_t AmbiguousStandIn(char32_t cp);

// ComposeScreen's cells, composed again only for the rows whose text VRAM
// changed (all of them when the graphics plane or ambiguous_wide did); the
// glyphs of two-byte characters and the plane's strokes are worked out once.
class ScreenComposer {
 public:
  const ScreenCells& Compose(const Machine& m, bool ambiguous_wide);

 private:
  // What two-byte characters show, by their left-half words: each worked out
  // once and kept in a small table (a word that meets another's place is
  // worked out again). Per place: bit 59 kept, bit 58 one wide character,
  // bits 37-57 the second character, 16-36 the first, 0-15 the word.
  class KanjiCells {
   public:
    uint64_t Of(uint16_t word);

   private:
    std::array<uint64_t, 1024> slots_{};
  };

  ScreenCells cells_{};
  // The text VRAM the cells were composed from.
  std::array<uint16_t, kRows * kCols> words_{};
  std::array<uint8_t, kRows * kCols> attrs_{};
  uint64_t graphics_gen_ = 0;
  bool ambiguous_wide_ = false;
  bool valid_ = false;
  StrokeCache strokes_;
  KanjiCells kanji_;
};

}  // namespace platform::terminal
