/*
 * Moves the view by setting TopLine, refilling the rows and redrawing. The jumps to a contents
 * target, the first line and the last line save the old view before TopLine changes, so that
 * JumpBack can restore it. Targets close to the end are pulled back so that the screen stays
 * filled. ShowFrom leaves the redraw to its caller.
 */
#include "VELKD/jumps.h"

#include <algorithm>
#include <string>

#include "VELKD/display.h"
#include "VELKD/index.h"
#include "VELKD/number.h"

namespace velkd {

namespace {

void SaveJumpBack(DocumentState& d) { d.JumpBack = {d.TopLine, d.CursorTextRow}; }

int16_t AtLeastOne(int n) { return static_cast<int16_t>(std::max(1, n)); }

// The number a contents line names, as a display line.
int64_t ContentsTarget(DocumentState& d) {
  std::string t = d.Row(d.CursorTextRow).substr(static_cast<size_t>(d.ContentsColumn - 1));
  if (!t.empty() && t[0] == '@') t.erase(0, 1);
  int64_t n = ReadLineNumber(t);
  // Page 3 at 55 lines per page becomes 55 * 3 - 55 + 1 = 111, its first line.
  if (d.ContentsMode != 0 && n != kBeyondDocument) n = d.LinesPerPage * n - d.LinesPerPage + 1;
  return n;
}

}  // namespace

void ContentsJump(DocumentState& d) {
  int64_t n = ContentsTarget(d);
  if (n > d.LineCount) IndexRest(d);
  SaveJumpBack(d);
  if (n >= 1 && n < d.LineCount - 20) {
    d.TopLine = static_cast<int16_t>(n);
  } else if (n >= d.LineCount - 20) {
    d.TopLine = AtLeastOne(d.LineCount - 20);
    // Brings n back into range: kBeyondDocument would fail the test below and leave the old rows
    // in place.
    n = d.TopLine;
  }
  if (n > 0 && n < d.LineCount) RefillRows(d, d.TopLine);
  RedrawText(d);
}

void FirstLine(DocumentState& d) {
  SaveJumpBack(d);
  ShowFirstPage(d);
  RedrawText(d);
}

void LastLine(DocumentState& d) {
  SaveJumpBack(d);
  IndexRest(d);
  d.TopLine = AtLeastOne(d.LineCount - 20);
  RefillRows(d, d.TopLine);
  RedrawText(d);
}

void JumpBack(DocumentState& d) {
  if (d.JumpBack.TopLine <= 0) return;
  d.TopLine = d.JumpBack.TopLine;
  RefillRows(d, d.TopLine);
  d.CursorTextRow = d.JumpBack.CursorTextRow;
  RedrawText(d);
}

void ShowFrom(DocumentState& d, int32_t n) {
  if (n >= 1 && n <= d.LineCount - 21) {
    d.TopLine = static_cast<int16_t>(n);
  } else if (n <= d.LineCount) {
    d.TopLine = AtLeastOne(d.LineCount - 21);
  } else {
    return;
  }
  RefillRows(d, d.TopLine);
}

}  // namespace velkd
