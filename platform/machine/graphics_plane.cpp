#include "platform/machine/graphics_plane.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

GraphicsPlane::GraphicsPlane() : dots_(static_cast<size_t>(kWidth) * kHeight, 0) {}

void GraphicsPlane::SetDot(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  uint8_t& dot = dots_[static_cast<size_t>(y) * kWidth + x];
  if (dot == colour) return;
  dot = colour;
  ++generation_;
}

void GraphicsPlane::FillBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, kWidth - 1), y2 = std::min(y2, kHeight - 1);
  if (x1 > x2 || y1 > y2) return;  // wholly off the plane
  bool changed = false;
  for (int y = y1; y <= y2; ++y) {
    auto first = dots_.begin() + y * kWidth + x1, last = dots_.begin() + y * kWidth + x2 + 1;
    if (!changed && std::find_if(first, last, [colour](uint8_t d) { return d != colour; }) != last) changed = true;
    std::fill(first, last, colour);
  }
  if (changed) ++generation_;
}

void GraphicsPlane::OutlineBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x1, y2, x2, y2, colour);
  Line(x1, y1, x1, y2, colour);
  Line(x2, y1, x2, y2, colour);
}

void GraphicsPlane::Line(int x1, int y1, int x2, int y2, uint8_t colour) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, e = dx + dy;
  for (;;) {
    SetDot(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * e;
    if (e2 >= dy) e += dy, x1 += sx;
    if (e2 <= dx) e += dx, y1 += sy;
  }
}

void GraphicsPlane::Clear(uint8_t colour) {
  if (std::find_if(dots_.begin(), dots_.end(), [colour](uint8_t d) { return d != colour; }) != dots_.end()) ++generation_;
  std::fill(dots_.begin(), dots_.end(), colour);
}

}  // namespace platform
