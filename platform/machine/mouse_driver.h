// The mouse driver.
#pragma once
#include <cstdint>

namespace platform {

class Backend;

// Mouse driver (interrupt 33h), positions in dots (8 per column, 16 per row).
// Without a driver installed, reset answers AX = 0 and nothing else responds.
class MouseDriver {
 public:
  explicit MouseDriver(Backend*& backend) : backend_(backend) {}
  // One driver call with the registers in and out, as INT 33h.
  void Call(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx);

  // Back-end side.
  void SetInstalled(bool on) { installed_ = on; }
  void MoveTo(int x, int y);
  void SetButton(int button, bool down);  // 0 left, 1 right
  int X() const { return x_; }
  int Y() const { return y_; }
  int Buttons() const { return buttons_; }
  // The driver's cursor is on (its show counter reached 0).
  bool CursorVisible() const { return installed_ && show_count_ == 0; }
  uint16_t ScreenMask() const { return screen_mask_; }
  uint16_t CursorMask() const { return cursor_mask_; }
  // Bumped when the position, a button or the cursor changes; back ends
  // compare it to tell a program that waits for input from one that works.
  uint64_t Generation() const { return generation_; }

 private:
  struct ButtonLog {
    int count = 0, x = 0, y = 0;
  };
  void Clamp();
  Backend*& backend_;
  bool installed_ = true;
  int x_ = 0, y_ = 0, buttons_ = 0;
  int show_count_ = -1;
  int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 399;
  uint16_t screen_mask_ = 0xFFFF, cursor_mask_ = 0x7700;
  ButtonLog press_[2], release_[2];
  uint64_t generation_ = 0;
};

}  // namespace platform
