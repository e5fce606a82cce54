// One-dot lines of the graphics plane (outlines, rules) as box-drawing
// strokes: a cell is 8 x 16 dots, so a line one dot wide would vanish if a
// cell showed only the colour under its centre.
#pragma once
#include <array>
#include <cstdint>

#include "platform/machine/graphics_plane.h"

namespace platform::terminal {

// The stroke for the one-dot lines that cross cell (row, col), in the
// directions they leave it (─ │ ┌ ┐ └ ┘ ├ ┤ ┬ ┴ ┼), and their colour; 0 when
// none does. A line is one dot thick, of another colour than the cell's centre
// and not black, with one colour on both sides of it: the edges of filled
// areas (a raised edge too) and one-dot strips between two fills are no lines.
char32_t OutlineStroke(const GraphicsPlane& g, int row, int col, uint8_t& colour);

// The strokes of the cells as OutlineStroke finds them, each worked out once
// and kept until the plane changes.
class StrokeCache {
 public:
  char32_t At(const GraphicsPlane& g, int row, int col, uint8_t& colour);

 private:
  static constexpr int kCells = GraphicsPlane::kTilesAcross * GraphicsPlane::kTilesDown;
  uint64_t generation_ = ~0ull;
  // Per cell: bit 15 set once worked out; bits 0-3 the stroke's directions
  // (left 1, right 2, up 4, down 8), bits 4-8 its colour.
  std::array<uint16_t, kCells> cells_{};
};

}  // namespace platform::terminal
