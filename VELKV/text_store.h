// The viewer's text store: an index of display-line starts built in one pass
// over the file, and display lines read back from the open file on demand.
#pragma once
#include <string>

#include "VELKV/viewer_state.h"

namespace velkv {

// Indexes v.FileName into LineStartTable / TotalLines and fills the first page.
// A file that cannot be opened or read ends the viewer with the platform's
// error report.
void LoadTextFile(ViewerState& v);
// The text of display line n (n >= 0); "" for line 0.
std::string LineText(const ViewerState& v, int n);
// Whether display line n is a wrapped piece: the file's line goes on in
// display line n + 1.
bool LineWraps(const ViewerState& v, int n);
// LineText, or a single blank when that text without trailing blanks is empty.
std::string PrintableLine(const ViewerState& v, int n);
// Stores a line's text into a page row (cut to 80 bytes or padded).
void SetRow(PageRow& row, int line, const std::string& text);

}  // namespace velkv
