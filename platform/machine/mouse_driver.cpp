/*
 * Answers INT 33h calls from state that the back end feeds through MoveTo and SetButton, which
 * bump the generation only on a real change. Call picks the function by AX and polls the back end
 * before it reports the position or buttons.
 */
#include "platform/machine/mouse_driver.h"

#include <algorithm>

#include "platform/machine/backend.h"

namespace platform {

void MouseDriver::Clamp() {
  x_ = std::clamp(x_, min_x_, std::max(min_x_, max_x_));
  y_ = std::clamp(y_, min_y_, std::max(min_y_, max_y_));
}

void MouseDriver::MoveTo(int x, int y) {
  int was_x = x_, was_y = y_;
  x_ = x, y_ = y;
  Clamp();
  if (x_ != was_x || y_ != was_y) ++generation_;
}

void MouseDriver::SetButton(int button, bool down) {
  if (button < 0 || button > 1) return;
  int bit = 1 << button;
  bool was = buttons_ & bit;
  if (down == was) return;
  ButtonLog& log = down ? press_[button] : release_[button];
  ++log.count;
  // The log takes the position held now, so a back end has to call MoveTo before SetButton.
  log.x = x_, log.y = y_;
  buttons_ = down ? buttons_ | bit : buttons_ & ~bit;
  ++generation_;
}

void MouseDriver::Call(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
  if (!installed_) {
    if (ax == 0) ax = 0;
    return;
  }
  switch (ax) {
    case 0:  // reset: presence and button count; cursor off, defaults back
      backend_->Poll(false);
      ax = -1, bx = 2;
      show_count_ = -1;
      min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 399;
      press_[0] = press_[1] = release_[0] = release_[1] = ButtonLog{};
      Clamp();
      break;
    case 1:  // show cursor
      // The count stops at 0, so a single hide takes effect however often show was called; two
      // hides from 0 give -2 and need two shows.
      if (show_count_ < 0) ++show_count_, ++generation_;
      break;
    case 2:  // hide cursor
      --show_count_, ++generation_;
      break;
    case 3:  // position and buttons
      backend_->Poll(true);
      bx = static_cast<int16_t>(buttons_), cx = static_cast<int16_t>(x_),
      dx = static_cast<int16_t>(y_);
      break;
    case 4:  // move cursor
      MoveTo(cx, dx);
      break;
    case 5:
    case 6: {  // press / release information
      backend_->Poll(false);
      int b = bx == 1 ? 1 : 0;
      ButtonLog& log = ax == 5 ? press_[b] : release_[b];
      ax = static_cast<int16_t>(buttons_);
      bx = static_cast<int16_t>(log.count);
      cx = static_cast<int16_t>(log.x), dx = static_cast<int16_t>(log.y);
      // Reading uses up the count, so the next call reports only what came since; the logged
      // position stays.
      log.count = 0;
      break;
    }
    case 7:
      // Limits may come in either order: 300 and 100 give 100 to 300, and a pointer at 50 then
      // moves to 100.
      min_x_ = std::min(cx, dx), max_x_ = std::max(cx, dx);
      Clamp();
      break;
    case 8:
      min_y_ = std::min(cx, dx), max_y_ = std::max(cx, dx);
      Clamp();
      break;
    case 0x0A:
      screen_mask_ = static_cast<uint16_t>(cx), cursor_mask_ = static_cast<uint16_t>(dx);
      break;
    default: break;
  }
}

}  // namespace platform
