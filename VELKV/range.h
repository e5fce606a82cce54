// The marked range: range mode switched on at the cursor and off again, the
// range following the cursor keys while it is on, and "C: COPY", which writes
// the range to the work file TEMP1.TMP for the main program.
#pragma once
#include "VELKV/viewer_state.h"

namespace velkv {

// "S: 範囲設定": on at the character under the cursor, or off.
void RangeStartStop(ViewerState& v);
// A cursor key by its scan letter (K, M, H, P, Q, I): the cursor moves as the
// page display moves it and, in range mode, the range follows.
void CursorKey(ViewerState& v, char scan_letter);
// "C: COPY": TEMP1.TMP in the current directory gets the range, one text
// line each with CR LF, and HandOverMode becomes 4. Before any range was
// started it says so and writes nothing.
void WriteRangeFile(ViewerState& v);

}  // namespace velkv
