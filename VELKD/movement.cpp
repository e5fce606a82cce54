/*
 * Carries out the movement keys on TopLine, CursorTextRow and the cached rows, then redraws.
 * Scrolling by one line shifts the cache and reads a single new line, while the page keys refill
 * all rows. Moving down indexes the rest of the document once the view reaches the end of the
 * indexed part.
 */
#include "VELKD/movement.h"

#include "VELKD/display.h"
#include "VELKD/index.h"

namespace velkd {

namespace {

// With limit 5, six calls raise the count from 0 to 6; the seventh finds 6 > 5, flushes and starts
// again at 0. All four keys share the count.
void CountMovement(DocumentState& d, int limit) {
  if (d.RepeatCount > limit)
    FlushKeyboard(d);
  else
    ++d.RepeatCount;
}

}  // namespace

void MoveUp(DocumentState& d) {
  CountMovement(d, 5);
  if (d.CursorTextRow >= 2) {
    --d.CursorTextRow;
  } else if (d.TopLine >= 2) {
    // Copies from the bottom up, since the other direction would spread row 1 over the whole
    // screen.
    for (int k = kTextRows; k >= 2; --k) d.Row(k) = d.Row(k - 1);
    --d.TopLine;
    StoreRow(d, 1, ReadDisplayLine(d, d.TopLine));
  }
  RedrawText(d);
}

void MoveDown(DocumentState& d) {
  CountMovement(d, 5);
  if (d.CursorTextRow < kTextRows) {
    ++d.CursorTextRow;
  } else {
    // With 550 lines indexed and TopLine 530, the rows end at 550 and the next line needs the rest
    // of the index.
    if (d.TopLine + kTextRows > d.LineCount && !FullyIndexed(d)) {
      IndexRest(d);
      RedrawText(d);
    }
    if (d.TopLine + kTextRows <= d.LineCount) {
      ++d.TopLine;
      for (int k = 1; k < kTextRows; ++k) d.Row(k) = d.Row(k + 1);
      StoreRow(d, kTextRows, ReadDisplayLine(d, d.TopLine + kTextRows - 1));
    }
  }
  RedrawText(d);
}

void PageDown(DocumentState& d) {
  CountMovement(d, 5);
  if (d.TopLine + kTextRows > d.LineCount) IndexRest(d);
  // With 100 lines, TopLine 59 moves to 80; 60 to 80 also end at 80, so the last page stays full.
  if (d.TopLine + 20 <= d.LineCount - 21) {
    d.TopLine = static_cast<int16_t>(d.TopLine + 21);
    RefillRows(d, d.TopLine);
  } else if (d.TopLine + 20 <= d.LineCount) {
    d.TopLine = static_cast<int16_t>(d.LineCount - 20);
    RefillRows(d, d.TopLine);
  }
  RedrawText(d);
}

void PageUp(DocumentState& d) {
  CountMovement(d, 4);
  if (d.TopLine > 21) {
    d.TopLine = static_cast<int16_t>(d.TopLine - 21);
    RefillRows(d, d.TopLine);
  } else if (d.TopLine >= 2) {
    d.TopLine = 1;
    RefillRows(d, d.TopLine);
  }
  RedrawText(d);
}

}  // namespace velkd
