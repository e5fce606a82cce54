// The graphics plane kept as tiles against a plain array of dots: every dot
// the same after any mix of drawing (tiles split by one dot, boxes across tile
// edges, fills that make a tile one colour again), the generation moving
// exactly when a dot changes, and one-colour areas costing no tiles.
#include "platform/machine/graphics_plane.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace platform {
namespace {

using G = GraphicsPlane;

// The plane as a plain array, drawn the simple way.
struct Reference {
  std::vector<uint8_t> dots = std::vector<uint8_t>(G::kWidth * G::kHeight, 0);
  bool Set(int x, int y, uint8_t c) {
    if (x < 0 || y < 0 || x >= G::kWidth || y >= G::kHeight) return false;
    uint8_t& d = dots[static_cast<size_t>(y) * G::kWidth + x];
    bool changed = d != c;
    d = c;
    return changed;
  }
  bool Fill(int x1, int y1, int x2, int y2, uint8_t c) {
    bool changed = false;
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
      for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) changed |= Set(x, y, c);
    return changed;
  }
};

void ExpectSame(const G& g, const Reference& r) {
  for (int y = 0; y < G::kHeight; ++y)
    for (int x = 0; x < G::kWidth; ++x)
      ASSERT_EQ(g.Dot(x, y), r.dots[static_cast<size_t>(y) * G::kWidth + x])
          << "dot " << x << "," << y;
}

TEST(GraphicsPlaneTiles, DrawingMatchesAPlainArrayOfDots) {
  std::mt19937 rng(9801);
  auto coord = [&](int size) {
    return static_cast<int>(rng() % (size + 40)) - 20;
  };  // a little off the plane too
  G g;
  Reference r;
  for (int step = 0; step < 400; ++step) {
    uint8_t c = static_cast<uint8_t>(rng() % 3);  // few colours, so tiles become one colour again
    uint64_t before = g.Generation();
    bool changed;
    switch (rng() % 5) {
      case 0: {
        int x = coord(G::kWidth), y = coord(G::kHeight);
        g.SetDot(x, y, c), changed = r.Set(x, y, c);
        break;
      }
      case 1:
      case 2: {
        // Boxes snapped to tile edges, small ones within a tile (which then
        // often becomes one colour again), or anywhere.
        int x1 = coord(G::kWidth), y1 = coord(G::kHeight);
        int x2 = x1 + static_cast<int>(rng() % 60), y2 = y1 + static_cast<int>(rng() % 60);
        int kind = static_cast<int>(rng() % 3);
        if (kind == 0) x1 &= ~7, y1 &= ~15, x2 |= 7, y2 |= 15;
        if (kind == 1) x2 = x1 | 7, y2 = std::min(y1 + static_cast<int>(rng() % 16), y1 | 15);
        g.FillBox(x2, y2, x1, y1, c), changed = r.Fill(x1, y1, x2, y2, c);
        break;
      }
      case 3: {
        int x1 = coord(G::kWidth), y1 = coord(G::kHeight), x2 = coord(G::kWidth),
            y2 = coord(G::kHeight);
        if (rng() % 2) y2 = y1;  // rules along a row
        g.Line(x1, y1, x2, y2, c);
        // The line's dots are taken as the plane drew them: only dots of
        // its colour may have changed.
        changed = false;
        for (size_t i = 0; i < r.dots.size(); ++i) {
          uint8_t d = g.Dot(static_cast<int>(i % G::kWidth), static_cast<int>(i / G::kWidth));
          if (d == r.dots[i]) continue;
          ASSERT_EQ(d, c);
          r.dots[i] = d, changed = true;
        }
        break;
      }
      default:
        if (rng() % 8) continue;
        g.Clear(c), changed = r.Fill(0, 0, G::kWidth - 1, G::kHeight - 1, c);
    }
    SCOPED_TRACE(step);
    ExpectSame(g, r);
    EXPECT_EQ(g.Generation() != before, changed);
  }
}

TEST(GraphicsPlaneTiles, OneDotSplitsATileAndAFillMakesItOneColourAgain) {
  G g;
  g.FillBox(0, 0, 639, 399, 1);  // the desktop
  EXPECT_EQ(g.SplitTiles(), 0u);
  g.SetDot(13, 20, 5);  // in tile (1, 1)
  EXPECT_EQ(g.SplitTiles(), 1u);
  EXPECT_FALSE(g.TileIsOneColour(1, 1));
  EXPECT_TRUE(g.TileIsOneColour(0, 1));
  EXPECT_EQ(g.Dot(13, 20), 5);
  EXPECT_EQ(g.Dot(12, 20), 1);
  g.SetDot(13, 20, 1);  // set back dot by dot: still split, same dots
  EXPECT_EQ(g.Dot(13, 20), 1);
  g.FillBox(10, 18, 14, 22, 1);  // a fill inside the tile finds it one colour
  EXPECT_TRUE(g.TileIsOneColour(1, 1));
  EXPECT_EQ(g.Dot(13, 20), 1);
  // A box across tile edges splits only the tiles it covers in part.
  g.FillBox(4, 8, 19, 39, 2);
  EXPECT_EQ(g.SplitTiles(), 8u);  // the nine tiles it touches but the middle one
  EXPECT_TRUE(g.TileIsOneColour(1, 1));
  EXPECT_EQ(g.Dot(3, 8), 1);
  EXPECT_EQ(g.Dot(4, 8), 2);
  EXPECT_EQ(g.Dot(19, 39), 2);
  EXPECT_EQ(g.Dot(20, 39), 1);
  EXPECT_EQ(g.Dot(4, 7), 1);
  g.FillBox(0, 0, 23, 47, 1);
  EXPECT_EQ(g.SplitTiles(), 0u);
  // A plane painted dot by dot in reading order (as a carried screen is) ends
  // up as one-colour tiles.
  G painted;
  for (int y = 0; y < G::kHeight; ++y)
    for (int x = 0; x < G::kWidth; ++x) painted.SetDot(x, y, 3);
  EXPECT_EQ(painted.SplitTiles(), 0u);
  EXPECT_EQ(painted.Dot(639, 399), 3);
}

TEST(GraphicsPlaneTiles, GenerationsAreNeverSharedByOtherContents) {
  G a, b;
  EXPECT_EQ(a.Generation(), b.Generation());  // both blank
  a.SetDot(1, 1, 4);
  b.SetDot(2, 2, 4);
  EXPECT_NE(a.Generation(), b.Generation());
  G c = a;  // a copy keeps its dots and their generation
  EXPECT_EQ(c.Generation(), a.Generation());
  EXPECT_EQ(c.Dot(1, 1), 4);
  c.SetDot(1, 1, 0);
  EXPECT_NE(c.Generation(), a.Generation());
  EXPECT_EQ(a.Dot(1, 1), 4);
}

}  // namespace
}  // namespace platform
