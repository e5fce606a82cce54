// "C: 現ﾌｧｲﾙのcopy": the whole current file copied into the suite's paste
// directory by the command interpreter's COPY.
#pragma once
#include "VELKV/viewer_state.h"

namespace velkv {

// Asks first; after the copy the screen is rebuilt with the page from the
// line that was under the cursor. A failed copy shows COPY's own message
// until the user has read it.
void CopyCurrentFile(ViewerState& v);

}  // namespace velkv
