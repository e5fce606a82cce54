#include "platform/machine/graphics_plane.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Generations for all planes: 0 is the blank plane every plane starts as.
std::atomic<uint64_t> g_last_generation{0};

}  // namespace

GraphicsPlane::GraphicsPlane()
    : colour_(static_cast<size_t>(kTilesAcross) * kTilesDown, 0),
      slot_(static_cast<size_t>(kTilesAcross) * kTilesDown, kOneColour) {}

void GraphicsPlane::Changed() {
  generation_ = g_last_generation.fetch_add(1, std::memory_order_relaxed) + 1;
}

GraphicsPlane::Tile& GraphicsPlane::Split(size_t t) {
  if (slot_[t] != kOneColour) return dots_[slot_[t]];
  uint16_t s;
  if (!free_.empty()) {
    s = free_.back();
    free_.pop_back();
  } else {
    // Room for every tile at the first split: a screen's boxes split a few
    // hundred, and a store grown step by step copies them at every step.
    // The room of tiles not used is never touched.
    if (dots_.capacity() == 0) dots_.reserve(static_cast<size_t>(kTilesAcross) * kTilesDown);
    s = static_cast<uint16_t>(dots_.size());
    dots_.emplace_back();
  }
  slot_[t] = s;
  dots_[s].fill(colour_[t]);
  return dots_[s];
}

void GraphicsPlane::Merge(size_t t, uint8_t colour) {
  if (slot_[t] != kOneColour) {
    // dots_ does not shrink here, because the slot numbers of other tiles must stay valid.
    free_.push_back(slot_[t]);
    slot_[t] = kOneColour;
  }
  colour_[t] = colour;
}

void GraphicsPlane::MergeIfOneColour(size_t t) {
  if (slot_[t] == kOneColour) return;
  const Tile& d = dots_[slot_[t]];
  // Eight dots (a tile row) at a time.
  const uint64_t all = 0x0101010101010101ull * d[0];
  for (size_t i = 0; i < d.size(); i += 8) {
    uint64_t row;
    std::memcpy(&row, d.data() + i, 8);
    if (row != all) return;
  }
  Merge(t, d[0]);
}

void GraphicsPlane::SetDot(int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  const size_t t = TileAt(x, y);
  // Tested before Split, so that painting a tile in the colour it already has costs no slot.
  if (slot_[t] == kOneColour && colour_[t] == colour) return;
  uint8_t& dot = Split(t)[DotInTile(x, y)];
  if (dot == colour) return;
  dot = colour;
  Changed();
  // A tile painted dot by dot in reading order (a plane carried over from
  // another program) is one colour again once its last dot is set.
  if (x % kTileWidth == kTileWidth - 1 && y % kTileHeight == kTileHeight - 1) MergeIfOneColour(t);
}

bool GraphicsPlane::FillInTile(size_t t, int x1, int y1, int x2, int y2, uint8_t colour) {
  if (x1 == 0 && y1 == 0 && x2 == kTileWidth - 1 && y2 == kTileHeight - 1) {
    bool changed = slot_[t] != kOneColour || colour_[t] != colour;
    Merge(t, colour);
    return changed;
  }
  if (slot_[t] == kOneColour && colour_[t] == colour) return false;
  Tile& d = Split(t);
  static_assert(kTileWidth == 8, "a tile row is one 64-bit word");
  // The columns x1..x2 of a row as a mask of its eight bytes, and the
  // colour there.
  uint8_t bytes[8] = {};
  for (int x = x1; x <= x2; ++x) bytes[x] = 0xFF;
  uint64_t mask;
  std::memcpy(&mask, bytes, 8);
  const uint64_t paint = (0x0101010101010101ull * colour) & mask;
  bool changed = false;
  for (int y = y1; y <= y2; ++y) {
    uint64_t row;
    std::memcpy(&row, d.data() + y * kTileWidth, 8);
    changed |= (row & mask) != paint;
    row = (row & ~mask) | paint;
    std::memcpy(d.data() + y * kTileWidth, &row, 8);
  }
  MergeIfOneColour(t);
  return changed;
}

bool GraphicsPlane::FillWholeTiles(size_t first, size_t n, uint8_t colour) {
  // Most of a box's tiles are whole, and most are one colour already: the
  // two looks are plain passes, which the compiler makes wide.
  bool split = false, differs = false;
  for (size_t t = first; t < first + n; ++t) split |= slot_[t] != kOneColour;
  for (size_t t = first; t < first + n; ++t) differs |= colour_[t] != colour;
  if (split)
    for (size_t t = first; t < first + n; ++t)
      if (slot_[t] != kOneColour) {
        free_.push_back(slot_[t]);
        slot_[t] = kOneColour;
      }
  std::fill(colour_.begin() + static_cast<std::ptrdiff_t>(first),
            colour_.begin() + static_cast<std::ptrdiff_t>(first + n), colour);
  return split || differs;
}

void GraphicsPlane::FillBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0), y1 = std::max(y1, 0);
  x2 = std::min(x2, kWidth - 1), y2 = std::min(y2, kHeight - 1);
  if (x1 > x2 || y1 > y2) return;  // wholly off the plane
  bool changed = false;
  // The tiles a box covers from side to side: those from first_whole to
  // last_whole; the ones at its left and right edges may be cut.
  const int first_tx = x1 / kTileWidth, last_tx = x2 / kTileWidth;
  const int first_whole = x1 % kTileWidth ? first_tx + 1 : first_tx;
  const int last_whole = x2 % kTileWidth != kTileWidth - 1 ? last_tx - 1 : last_tx;
  for (int ty = y1 / kTileHeight; ty <= y2 / kTileHeight; ++ty) {
    const int top = ty * kTileHeight;
    const int from_y = std::max(y1, top) - top, to_y = std::min(y2, top + kTileHeight - 1) - top;
    const bool full_height = from_y == 0 && to_y == kTileHeight - 1;
    const size_t row = static_cast<size_t>(ty) * kTilesAcross;
    auto cut = [&](int tx) {  // a tile the box covers in part
      const int left = tx * kTileWidth;
      const int from_x = std::max(x1, left) - left,
                to_x = std::min(x2, left + kTileWidth - 1) - left;
      changed |= FillInTile(row + static_cast<size_t>(tx), from_x, from_y, to_x, to_y, colour);
    };
    if (!full_height || first_whole > last_whole) {
      for (int tx = first_tx; tx <= last_tx; ++tx) cut(tx);
      continue;
    }
    for (int tx = first_tx; tx < first_whole; ++tx) cut(tx);
    changed |= FillWholeTiles(row + static_cast<size_t>(first_whole),
                              static_cast<size_t>(last_whole - first_whole + 1), colour);
    for (int tx = last_whole + 1; tx <= last_tx; ++tx) cut(tx);
  }
  if (changed) Changed();
}

void GraphicsPlane::OutlineBox(int x1, int y1, int x2, int y2, uint8_t colour) {
  Line(x1, y1, x2, y1, colour);
  Line(x1, y2, x2, y2, colour);
  Line(x1, y1, x1, y2, colour);
  Line(x2, y1, x2, y2, colour);
}

// Bresenham's line with dy kept negative, both ends included; equal ends give one dot. From (0,0)
// to (3,1), e starts at 2 and the dots are (0,0), (1,0), (2,1), (3,1).
void GraphicsPlane::Line(int x1, int y1, int x2, int y2, uint8_t colour) {
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, e = dx + dy;
  for (;;) {
    SetDot(x1, y1, colour);
    if (x1 == x2 && y1 == y2) break;
    // Taken once for both tests, since the first one changes e; a diagonal step passes both.
    int e2 = 2 * e;
    if (e2 >= dy) e += dy, x1 += sx;
    if (e2 <= dx) e += dx, y1 += sy;
  }
}

void GraphicsPlane::Clear(uint8_t colour) {
  bool changed = false;
  // The old dots must be compared before they are dropped below; the search stops at the first
  // difference.
  for (size_t t = 0; t < slot_.size() && !changed; ++t) {
    if (slot_[t] == kOneColour) {
      changed = colour_[t] != colour;
    } else {
      const Tile& d = dots_[slot_[t]];
      changed = std::any_of(d.begin(), d.end(), [colour](uint8_t c) { return c != colour; });
    }
  }
  std::fill(colour_.begin(), colour_.end(), colour);
  std::fill(slot_.begin(), slot_.end(), kOneColour);
  dots_.clear();
  dots_.shrink_to_fit();
  // The free list has to go together with dots_, or a later Split would take a slot that no longer
  // exists and SplitTiles would wrap below zero.
  free_.clear();
  free_.shrink_to_fit();
  if (changed) Changed();
}

}  // namespace platform
