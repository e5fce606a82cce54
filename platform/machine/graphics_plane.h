// The 640 x 400 graphics plane under the text.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The 640 x 400 graphics plane under the text; one colour number per dot.
class GraphicsPlane {
 public:
  static constexpr int kWidth = 640, kHeight = 400;
  GraphicsPlane();
  uint8_t Dot(int x, int y) const { return dots_[static_cast<size_t>(y) * kWidth + x]; }
  void SetDot(int x, int y, uint8_t colour);
  void FillBox(int x1, int y1, int x2, int y2, uint8_t colour);
  void OutlineBox(int x1, int y1, int x2, int y2, uint8_t colour);
  void Line(int x1, int y1, int x2, int y2, uint8_t colour);
  void Clear(uint8_t colour = 0);
  uint64_t Generation() const { return generation_; }

 private:
  std::vector<uint8_t> dots_;
  uint64_t generation_ = 0;
};

}  // namespace platform
