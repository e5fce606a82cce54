// The mouse module's part of the toolkit record: what the module knows of the
// driver, and the left button's press as the controls count it. Internal to
// the mouse sources and the record.
#pragma once
#include <cstdint>

namespace toolkit::mouse_detail {

struct MouseState {
  bool present = false;   // a driver answered a reset
  bool shown = false;     // the module showed the cursor
  bool textMode = false;  // positions are cells, not dots
  // The left button's press, as the last MousePoll saw it.
  bool leftDown = false;  // the button is held
  bool counted = false;   // the press has counted once
  bool spent = false;     // it counts no more (a dialog opened while it was held)
  int64_t nextCount = 0;  // machine clock time of its next repeat
};

}  // namespace toolkit::mouse_detail
