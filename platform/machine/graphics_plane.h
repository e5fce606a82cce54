// The 640 x 400 graphics plane under the text.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The 640 x 400 graphics plane under the text; one colour number per dot.
// Kept as one tile per text cell (8 x 16 dots): a tile of one colour is that
// colour alone, and gets dots of its own only once one of them differs, so a
// plane of large filled areas takes little memory.
class GraphicsPlane {
 public:
  static constexpr int kWidth = 640, kHeight = 400;
  static constexpr int kTileWidth = 8, kTileHeight = 16;
  static constexpr int kTilesAcross = kWidth / kTileWidth, kTilesDown = kHeight / kTileHeight;

  GraphicsPlane();
  uint8_t Dot(int x, int y) const {
    const size_t t = TileAt(x, y);
    const uint16_t s = slot_[t];
    return s == kOneColour ? colour_[t] : dots_[s][DotInTile(x, y)];
  }
  void SetDot(int x, int y, uint8_t colour);
  void FillBox(int x1, int y1, int x2, int y2, uint8_t colour);
  void OutlineBox(int x1, int y1, int x2, int y2, uint8_t colour);
  void Line(int x1, int y1, int x2, int y2, uint8_t colour);
  void Clear(uint8_t colour = 0);
  // Changes whenever a dot does; the same number is never given to other
  // contents, by this plane or another (a copy keeps it with its dots).
  uint64_t Generation() const { return generation_; }
  // Whether the tile at (column, row), counted from 0, is all one colour.
  bool TileIsOneColour(int tile_x, int tile_y) const {
    return slot_[static_cast<size_t>(tile_y) * kTilesAcross + tile_x] == kOneColour;
  }
  // The dots of the tile at (column, row), 8 to a row from its top left;
  // nullptr for a tile of one colour.
  const uint8_t* TileDots(int tile_x, int tile_y) const {
    const uint16_t s = slot_[static_cast<size_t>(tile_y) * kTilesAcross + tile_x];
    return s == kOneColour ? nullptr : dots_[s].data();
  }
  // Tiles that hold dots of their own (for the memory figures).
  size_t SplitTiles() const { return dots_.size() - free_.size(); }

 private:
  using Tile = std::array<uint8_t, kTileWidth * kTileHeight>;
  static constexpr uint16_t kOneColour = 0xFFFF;
  // x and y on the plane, so never negative.
  static size_t TileAt(int x, int y) {
    return (static_cast<size_t>(y) / kTileHeight) * kTilesAcross +
           static_cast<size_t>(x) / kTileWidth;
  }
  static size_t DotInTile(int x, int y) {
    return (static_cast<size_t>(y) % kTileHeight) * kTileWidth +
           static_cast<size_t>(x) % kTileWidth;
  }
  // The tile's own dots, made from its one colour when it has none yet.
  Tile& Split(size_t t);
  // The tile back to one colour (its dots given up).
  void Merge(size_t t, uint8_t colour);
  // Merges the tile when its dots are all one colour again.
  void MergeIfOneColour(size_t t);
  // Fills dots [x1, x2] x [y1, y2] of tile t (tile coordinates); whether a
  // dot changed.
  bool FillInTile(size_t t, int x1, int y1, int x2, int y2, uint8_t colour);
  // Tiles first to first + n - 1, each covered whole, one colour; whether a
  // dot changed.
  bool FillWholeTiles(size_t first, size_t n, uint8_t colour);
  void Changed();

  std::vector<uint8_t> colour_;  // each tile's colour while it is one colour
  std::vector<uint16_t> slot_;   // each tile's dots in dots_, or kOneColour
  std::vector<Tile> dots_;       // the split tiles' dots
  std::vector<uint16_t> free_;   // slots of dots_ given up, for reuse
  uint64_t generation_ = 0;
};

}  // namespace platform
