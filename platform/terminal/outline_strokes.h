// One-dot lines of the graphics plane (outlines, rules) as box-drawing
// strokes: a cell is 8 x 16 dots, so a line one dot wide would vanish if a
// cell showed only the colour under its centre.
#pragma once
#include <cstdint>

#include "platform/machine/graphics_plane.h"

namespace platform::terminal {

// The stroke for the one-dot lines that cross cell (row, col), in the
// directions they leave it (─ │ ┌ ┐ └ ┘ ├ ┤ ┬ ┴ ┼), and their colour; 0 when
// none does. A line is one dot thick, of another colour than the cell's centre
// and not black; the edges of filled areas are no lines.
char32_t OutlineStroke(const GraphicsPlane& g, int row, int col, uint8_t& colour);

}  // namespace platform::terminal
