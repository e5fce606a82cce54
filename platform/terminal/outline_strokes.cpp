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
  // A line of colour c passes from (x, y) to the dot (dx, dy) away, one dot
  // thick across its way at one of the two (the other may be a corner).
  bool Crosses(int x, int y, int dx, int dy, int c) const {
    if (At(x, y) != c || At(x + dx, y + dy) != c) return false;
    return Thin(x, y, dx, dy, c) || Thin(x + dx, y + dy, dx, dy, c);
  }

 private:
  bool Thin(int x, int y, int dx, int dy, int c) const {
    return At(x + dy, y + dx) != c && At(x - dy, y - dx) != c;
  }

  const GraphicsPlane& g_;
};

char32_t StrokeOf(bool left, bool right, bool up, bool down) {
  static const char32_t kStrokes[16] = {
      // index: left 1, right 2, up 4, down 8
      0,      U'─', U'─', U'─', U'│', U'┘', U'└', U'┴',
      U'│', U'┐', U'┌', U'┬', U'│', U'┤', U'├', U'┼',
  };
  return kStrokes[(left ? 1 : 0) | (right ? 2 : 0) | (up ? 4 : 0) | (down ? 8 : 0)];
}

}  // namespace

char32_t OutlineStroke(const GraphicsPlane& g, int row, int col, uint8_t& colour) {
  const Dots d(g);
  const int x0 = (col - 1) * kCellWidth, y0 = (row - 1) * kCellHeight;
  const int x1 = x0 + kCellWidth - 1, y1 = y0 + kCellHeight - 1;
  const int under = d.At(x0 + kCellWidth / 2, y0 + kCellHeight / 2);
  int line = -1;  // the first line colour found is the one drawn
  // A line leaves the cell from its dot (x, y) towards (dx, dy).
  auto leaves = [&](int x, int y, int dx, int dy) {
    int c = d.At(x, y);
    if (c <= 0 || c == under || (line >= 0 && c != line) || !d.Crosses(x, y, dx, dy, c)) return false;
    line = c;
    return true;
  };
  bool left = false, right = false, up = false, down = false;
  for (int y = y0; y <= y1; ++y) {
    left = left || leaves(x0, y, -1, 0);
    right = right || leaves(x1, y, 1, 0);
  }
  for (int x = x0; x <= x1; ++x) {
    up = up || leaves(x, y0, 0, -1);
    down = down || leaves(x, y1, 0, 1);
  }
  char32_t stroke = StrokeOf(left, right, up, down);
  if (stroke) colour = static_cast<uint8_t>(line > 16 ? line & 15 : line);
  return stroke;
}

}  // namespace platform::terminal
