#include "platform/terminal/outline_strokes.h"

namespace platform::terminal {

namespace {

constexpr int kCellWidth = 8, kCellHeight = 16;

class Dots {
 public:
  explicit Dots(const GraphicsPlane& g) : g_(g) {}
  // The colour of a dot; -1 off the plane.
  int At(int x, int y) const {
    if (x < 0 || y < 0 || x >= GraphicsPlane::kWidth || y >= GraphicsPlane::kHeight) return -1;
    return g_.Dot(x, y);
  }
  // A line of colour c passes from (x, y) to the dot (dx, dy) away, a line at
  // one of the two (the other may be a corner).
  bool Crosses(int x, int y, int dx, int dy, int c) const {
    if (At(x, y) != c || At(x + dx, y + dy) != c) return false;
    return Thin(x, y, dx, dy, c) || Thin(x + dx, y + dy, dx, dy, c);
  }

 private:
  // One dot thick across its way, with one ground on both sides: the edge
  // of a filled area, or a strip left between two fills (or a fill and the
  // plane's end), has two different ones.
  bool Thin(int x, int y, int dx, int dy, int c) const {
    const int side = At(x + dy, y + dx), other = At(x - dy, y - dx);
    return side != c && other != c && side == other;
  }

  const GraphicsPlane& g_;
};

constexpr char32_t kStrokes[16] = {
    // index: left 1, right 2, up 4, down 8
    0, U'─', U'─', U'─', U'│', U'┘', U'└', U'┴', U'│', U'┐', U'┌', U'┬', U'│', U'┤', U'├', U'┼',
};

// The directions in which one-dot lines leave the cell (kStrokes' index),
// and their colour.
int StrokeDirections(const GraphicsPlane& g, int row, int col, uint8_t& colour) {
  // A cell whose dots are one colour has no line in it.
  const uint8_t* tile = g.TileDots(col - 1, row - 1);
  if (!tile) return 0;
  static_assert(GraphicsPlane::kTileWidth == kCellWidth &&
                GraphicsPlane::kTileHeight == kCellHeight);
  // The cell's own dots are read from its tile; only a line's way across the
  // edge looks at the dots around.
  auto own = [tile](int x, int y) { return static_cast<int>(tile[y * kCellWidth + x]); };
  const Dots d(g);
  const int x0 = (col - 1) * kCellWidth, y0 = (row - 1) * kCellHeight;
  const int x1 = x0 + kCellWidth - 1, y1 = y0 + kCellHeight - 1;
  const int under = own(kCellWidth / 2, kCellHeight / 2);
  int line = -1;  // the first line colour found is the one drawn
  // Where a line leaves the cell: the edge dot it leaves from, and the way
  // into the cell; none when x < 0.
  struct Exit {
    int x = -1, y = -1, dx = 0, dy = 0;
  } left, right, up, down;
  // c: the colour of the edge dot (x, y).
  auto leaves = [&](Exit& e, int c, int x, int y, int dx, int dy) {
    if (e.x >= 0 || c <= 0 || c == under || (line >= 0 && c != line) || !d.Crosses(x, y, dx, dy, c))
      return;
    line = c;
    e = Exit{x, y, -dx, -dy};
  };
  for (int y = 0; y < kCellHeight; ++y) {
    leaves(left, own(0, y), x0, y0 + y, -1, 0);
    leaves(right, own(kCellWidth - 1, y), x1, y0 + y, 1, 0);
  }
  for (int x = 0; x < kCellWidth; ++x) {
    leaves(up, own(x, 0), x0 + x, y0, 0, -1);
    leaves(down, own(x, kCellHeight - 1), x0 + x, y1, 0, 1);
  }
  // A line that only reaches in (its end a dot or two past the edge) is no
  // stroke of this cell: it must come in half the cell at least.
  Exit* exits[] = {&left, &right, &up, &down};
  int count = 0;
  for (const Exit* e : exits) count += e->x >= 0;
  for (Exit* e : exits) {
    if (count != 1 || e->x < 0) continue;
    int run = 0, half = e->dx ? kCellWidth / 2 : kCellHeight / 2;
    while (run < half && d.At(e->x + e->dx * run, e->y + e->dy * run) == line) ++run;
    if (run < half) e->x = -1;
  }
  int directions =
      (left.x >= 0 ? 1 : 0) | (right.x >= 0 ? 2 : 0) | (up.x >= 0 ? 4 : 0) | (down.x >= 0 ? 8 : 0);
  if (kStrokes[directions]) colour = static_cast<uint8_t>(line > 16 ? line & 15 : line);
  return directions;
}

}  // namespace

char32_t OutlineStroke(const GraphicsPlane& g, int row, int col, uint8_t& colour) {
  return kStrokes[StrokeDirections(g, row, col, colour)];
}

char32_t StrokeCache::At(const GraphicsPlane& g, int row, int col, uint8_t& colour) {
  if (generation_ != g.Generation()) {
    cells_.fill(0);
    generation_ = g.Generation();
  }
  uint16_t& cell = cells_[static_cast<size_t>(row - 1) * GraphicsPlane::kTilesAcross +
                          static_cast<size_t>(col - 1)];
  if (!(cell & 0x8000)) {
    uint8_t c = 0;
    int directions = StrokeDirections(g, row, col, c);
    cell = static_cast<uint16_t>(0x8000 | directions | (kStrokes[directions] ? c << 4 : 0));
  }
  char32_t stroke = kStrokes[cell & 15];
  if (stroke) colour = static_cast<uint8_t>((cell >> 4) & 31);
  return stroke;
}

}  // namespace platform::terminal
