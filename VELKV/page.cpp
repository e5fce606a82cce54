#include "VELKV/page.h"

#include <cstdlib>
#include <string_view>

#include "VELKV/dos_path.h"
#include "VELKV/text_store.h"
#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"

namespace velkv {

namespace {

platform::Console& Con() { return platform::console(); }

int Cell(int row, int col) { return Con().Screen(row, col); }

// The file name on row 2 ends before column 48, where the line count stands.
constexpr size_t kStatusNameEnd = 47;

void Normal() { Con().Color(7, 0); }
void Reverse() { Con().Color(0, 7); }

// Prints bytes [from, to) of the row text (1-based columns) in the current colours.
void PrintPart(const std::string& text, int from, int to) {
  if (from < 1) from = 1;
  if (to > kRowBytes + 1) to = kRowBytes + 1;
  if (to <= from) return;
  Con().Print(
      std::string_view(text).substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from)));
}

void DrawRow(const ViewerState& v, int k) {
  const PageRow& row = v.PageRows[static_cast<size_t>(k)];
  const RangeState& r = v.Range;
  const std::string& t = row.RowText;
  const int L = row.RowLine;
  Con().Locate(k + 3, 1);
  if (!r.RangeActive) {
    Normal();
    PrintPart(t, 1, 81);
    return;
  }
  // The end column is not part of the range: with columns 5 to 9 on one line, 1-4 print normal,
  // 5-8 reversed and the rest normal. The parts follow each other from column 1 without a new
  // Locate.
  if (L == r.RangeStartLine && L == r.RangeEndLine) {
    Normal(), PrintPart(t, 1, r.RangeStartCol);
    Reverse(), PrintPart(t, r.RangeStartCol, r.RangeEndCol);
    Normal(), PrintPart(t, r.RangeEndCol, 81);
  } else if (L == r.RangeStartLine) {
    Normal(), PrintPart(t, 1, r.RangeStartCol);
    Reverse(), PrintPart(t, r.RangeStartCol, 81);
  } else if (L == r.RangeEndLine) {
    Reverse(), PrintPart(t, 1, r.RangeEndCol);
    Normal(), PrintPart(t, r.RangeEndCol, 81);
  } else if (r.RangeStartLine < L && L < r.RangeEndLine) {
    Reverse(), PrintPart(t, 1, 81);
  } else {
    Normal(), PrintPart(t, 1, 81);
  }
  Normal();
}

int RowLineAt(const ViewerState& v, int screen_row) {
  return v.PageRows[static_cast<size_t>(screen_row - 3)].RowLine;
}

// After a vertical move: never rest on the second half of a character.
void OffSecondHalf(ViewerState& v) {
  // A negative cell is the second half of a two-byte character; one step left is its first half.
  if (Cell(v.CursorRow, v.CursorCol) < 0 && v.CursorCol > 1) --v.CursorCol;
}

// Fills the page from line `first` on row 1; rows without a line stay empty.
void FillPageFrom(ViewerState& v, int first) {
  for (int k = 1; k <= kPageRows; ++k) {
    int line = first + k - 1;
    if (line >= 1 && line <= v.TotalLines && v.LineStart(line) > 0)
      SetRow(v.Row(k), line, LineText(v, line));
    else
      v.Row(k) = PageRow{};
  }
}

// Shows the cursor's new row text first, so the cursor column can be checked
// against it, then the whole page.
void AfterPageMove(ViewerState& v) {
  Normal();
  Con().Locate(v.CursorRow, 1);
  Con().Print(v.Row(v.CursorRow - 3).RowText);
  OffSecondHalf(v);
  DrawPage(v);
}

}  // namespace

void DrawPage(ViewerState& v) {
  for (int k = 1; k <= kPageRows; ++k) DrawRow(v, k);
}

void DrawStatusLines(const ViewerState& v) {
  platform::Console& con = Con();
  con.GraphicsBox(0, 16, 639, 48, 1, true);
  Normal();
  con.Locate(2, 1);
  // The name fits the columns before the line count, and blanks up to it
  // leave nothing of a longer name shown before.
  std::string name = "    file: ";
  name += ShownPath(v.FileName, kStatusNameEnd - name.size());
  name.resize(kStatusNameEnd, ' ');
  con.Print(name);
  con.Locate(2, 48);
  con.PrintUsing("####", v.TotalLines);
  con.Print(" / ");
  con.GraphicsBox(0, 384, 639, 399, 1, true);
  Normal();
  con.Locate(25, 1);
  con.Print("        <menu=GRPH>");
}

void CursorOntoLine(ViewerState& v) {
  if (RowLineAt(v, v.CursorRow) != 0) return;
  for (int k = 1; k <= kPageRows; ++k) {
    if (v.Row(k).RowLine == 0) continue;
    v.CursorRow = static_cast<int16_t>(k + 3);
    OffSecondHalf(v);
    return;
  }
}

int WidthUnderCursor(const ViewerState& v) {
  // The magnitude is compared, so that a negative cell is measured too.
  return std::abs(Cell(v.CursorRow, v.CursorCol)) >= 256 ? 2 : 1;
}

bool ScrollUpOneLine(ViewerState& v) {
  int next = v.Row(kPageRows).RowLine + 1;
  // An empty last row means that the file already ends on this page.
  if (v.Row(kPageRows).RowLine == 0 || v.LineStart(next) <= 0) return false;
  // Copies from the top down, so each row is read before it is overwritten.
  for (int k = 1; k < kPageRows; ++k) v.Row(k) = v.Row(k + 1);
  SetRow(v.Row(kPageRows), next, LineText(v, next));
  return true;
}

bool ScrollDownOneLine(ViewerState& v) {
  int prev = v.Row(1).RowLine - 1;
  if (prev < 1) return false;
  // Runs from the bottom up; the other way would spread row 1 over the whole page.
  for (int k = kPageRows; k > 1; --k) v.Row(k) = v.Row(k - 1);
  SetRow(v.Row(1), prev, LineText(v, prev));
  return true;
}

void CursorLeft(ViewerState& v) {
  if (v.CursorCol > 1) {
    // With the cursor in column 10 and a second half in column 9, the move goes to column 8, the
    // start of that character.
    v.CursorCol -= Cell(v.CursorRow, v.CursorCol - 1) <= 0 ? 2 : 1;
    if (v.CursorCol < 1) v.CursorCol = 1;
  } else if (v.CursorRow > 4) {
    --v.CursorRow;
    // Column 80 may hold a second half, and then the row's last character starts in column 79.
    v.CursorCol = Cell(v.CursorRow, 80) <= 0 ? 79 : 80;
  }
  if (v.Range.RangeActive) DrawPage(v);
}

void CursorRight(ViewerState& v) {
  bool redraw = v.Range.RangeActive != 0;
  if (v.CursorCol <= 79) {
    int c = Cell(v.CursorRow, v.CursorCol);
    // A cell outside 1 to 255 counts as two columns, so from column 79 the cursor can reach 81 and
    // has to wrap.
    v.CursorCol += (c >= 1 && c <= 255) ? 1 : 2;
    if (v.CursorCol > 80) {
      if (v.CursorRow < 24) {
        ++v.CursorRow;
        v.CursorCol = 1;
      } else if (ScrollUpOneLine(v)) {
        // A two-byte character in columns 79-80 of the last row: the page
        // moves on by a line, as from column 80.
        v.CursorCol = 1;
        redraw = true;
      } else {
        // There is no further line, so the cursor goes back to the start of the character it was
        // on.
        v.CursorCol = 79;
      }
    }
  } else {
    v.CursorCol = 1;
    if (v.CursorRow < 23)
      ++v.CursorRow;
    else
      ScrollUpOneLine(v);
    redraw = true;
  }
  if (redraw) DrawPage(v);
}

void CursorUp(ViewerState& v) {
  bool scrolled = false;
  if (v.CursorRow > 4)
    --v.CursorRow;
  else if (v.Row(1).RowLine > 1)
    scrolled = ScrollDownOneLine(v);
  // A scrolled page is drawn before the column check, which would otherwise test the old text on
  // the cursor's row. The last line then skips a second drawing.
  if (scrolled) DrawPage(v);
  OffSecondHalf(v);
  if (v.Range.RangeActive && !scrolled) DrawPage(v);
}

void CursorDown(ViewerState& v) {
  bool scrolled = false;
  if (v.CursorRow < 24) {
    ++v.CursorRow;
    // A row without a line is below the end of the file, so the step down is taken back.
    if (RowLineAt(v, v.CursorRow) == 0) --v.CursorRow;
  } else {
    scrolled = ScrollUpOneLine(v);
  }
  if (scrolled) DrawPage(v);
  OffSecondHalf(v);
  if (v.Range.RangeActive && !scrolled) DrawPage(v);
}

void NextPage(ViewerState& v) {
  int last = v.Row(kPageRows).RowLine;
  if (last == 0) return;  // the whole file is on the page
  int k = 0;
  while (k < 20 && v.LineStart(last + k + 1) > 0) ++k;
  if (k == 0) return;
  FillPageFrom(v, last + k - (kPageRows - 1));
  AfterPageMove(v);
}

void PreviousPage(ViewerState& v) {
  int first = v.Row(1).RowLine;
  if (first == 0) return;
  int k = 0;
  while (k < 20 && first - (k + 1) >= 1 && v.LineStart(first - (k + 1)) > 0) ++k;
  if (k == 0) return;
  FillPageFrom(v, first - k);
  AfterPageMove(v);
}

}  // namespace velkv
