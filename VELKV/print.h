// Printing the marked range: "P: 印刷" one page after another on 10-inch
// paper, "W: 袋とじ印刷" two pages side by side on 15-inch paper to be folded.
#pragma once
#include "VELKV/viewer_state.h"

namespace velkv {

// The confirming alert, then the print run; booklet 0 for the normal layout,
// 1 for the booklet layout. Without range mode only an alert says so.
void ViewerPrintDialog(ViewerState& v, int booklet);
// The print run in the layout of v.BookletFlag: waits for the printer, sends
// the set-up and the range; ESC between two lines ends it.
void ViewerPrintJob(ViewerState& v);

}  // namespace velkv
