// The jump commands of menu "Y ｼﾞｬﾝﾌﾟ": to the first line, to the last line,
// to a line number typed into the "行入力" dialog, and back to the page that
// was shown before the last jump. A jump rebuilds the 21 page rows from the
// file and draws the page; the range stays as it is, and so does the cursor
// unless its row is left without a line (then it goes to the first line).
#pragma once
#include <string_view>

#include "VELKV/viewer_state.h"

namespace velkv {

// Every page row without a line and blank.
void ClearPage(ViewerState& v);
// Rows 1-21 from line n on; when fewer than 21 lines remain after n, the last
// 21 lines of the file, still from row 1 (rows whose line would be below 1
// stay empty).
void FillPage(ViewerState& v, int n);

void JumpFirstLine(ViewerState& v);
void JumpLastLine(ViewerState& v);
void JumpInputLine(ViewerState& v);
void JumpBack(ViewerState& v);

// The line a typed text asks for, always 1..total_lines: the text read as a
// decimal number and rounded; no number, 0 and negative numbers give 1, any
// number above the last line (however many digits) the last line.
int RequestedLine(std::string_view typed, int total_lines);

}  // namespace velkv
