// The mouse module's part of the toolkit record: what the module knows of the
// driver. Internal to the mouse sources and the record.
#pragma once

namespace toolkit::mouse_detail {

struct MouseState {
  bool present = false;   // a driver answered a reset
  bool shown = false;     // the module showed the cursor
  bool textMode = false;  // positions are cells, not dots
};

}  // namespace toolkit::mouse_detail
