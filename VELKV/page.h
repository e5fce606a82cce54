// The page of 21 display lines on screen rows 4-24, the status rows, and the
// cursor keys that move over the page and scroll it.
#pragma once
#include "VELKV/viewer_state.h"

namespace velkv {

// All 21 rows, reverse where the marked range covers them.
void DrawPage(ViewerState& v);
// The fixed parts of rows 2, 3 and 25.
void DrawStatusLines(const ViewerState& v);
// After the page was filled anew and drawn: a cursor on a row without a line
// goes to the first row that holds one (its column kept, off a second half),
// so that the keys move it again.
void CursorOntoLine(ViewerState& v);
// Width of the character under the cursor: 2 on a two-byte character.
int WidthUnderCursor(const ViewerState& v);

void CursorLeft(ViewerState& v);
void CursorRight(ViewerState& v);
void CursorUp(ViewerState& v);
void CursorDown(ViewerState& v);
void NextPage(ViewerState& v);
void PreviousPage(ViewerState& v);

// Page moves by one line; false when there is no line to bring in.
bool ScrollUpOneLine(ViewerState& v);
bool ScrollDownOneLine(ViewerState& v);

}  // namespace velkv
