#include "VELKV/range.h"

#include <algorithm>
#include <string>

#include "VELKV/page.h"
#include "VELKV/text_store.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/window/window.h"

namespace velkv {

namespace {

platform::Console& Con() { return platform::console(); }

// The cursor and the page before a key: where the range rules compare from.
struct Before {
  int row, col;
  int w0;   // width under the cursor
  int top;  // line on page row 1
};

int CursorLine(const ViewerState& v) {
  return v.PageRows[static_cast<size_t>(v.CursorRow - 3)].RowLine;
}

bool OneLine(const RangeState& r) { return r.RangeStartLine == r.RangeEndLine; }

// L, C, w: the cursor's line, column and width after the move.
struct After {
  int L, C, w;
};

void FollowLeft(RangeState& r, const Before& b, const After& a) {
  if (b.col > 1) {  // within the row
    int s = b.col - a.C;
    if (OneLine(r)) {
      if (a.C + s == r.RangeStartCol)
        r.RangeStartCol = static_cast<int16_t>(a.C);
      else if (a.C + s + b.w0 == r.RangeEndCol)
        r.RangeEndCol = static_cast<int16_t>(a.C + s);
    } else if (a.L == r.RangeStartLine) {
      r.RangeStartCol = static_cast<int16_t>(a.C);
    } else if (a.L == r.RangeEndLine) {
      r.RangeEndCol = static_cast<int16_t>(a.C + s);
    }
  } else if (a.L < r.RangeStartLine) {  // from column 1 to the row above
    r.RangeStartLine = static_cast<int16_t>(a.L);
    r.RangeStartCol = static_cast<int16_t>(a.C);
  } else {
    --r.RangeEndLine;
    r.RangeEndCol = 81;
  }
}

void FollowRight(RangeState& r, const Before& b, const After& a, bool next_row) {
  if (b.col == 80) {
    if (a.L > r.RangeEndLine) {
      r.RangeEndLine = static_cast<int16_t>(a.L);
      r.RangeEndCol = static_cast<int16_t>(1 + a.w);
    } else {
      ++r.RangeStartLine;
      r.RangeStartCol = 1;
    }
    return;
  }
  const int s = b.w0;  // the columns moved over
  if (next_row) {
    if (a.L > r.RangeEndLine)
      ++r.RangeEndLine;
    else if (a.L > r.RangeStartLine)
      ++r.RangeStartLine;
  }
  if (OneLine(r)) {
    if (a.C - s == r.RangeStartCol && a.C == r.RangeEndCol)
      r.RangeEndCol = static_cast<int16_t>(a.C + a.w);
    else if (a.C - s == r.RangeStartCol)
      r.RangeStartCol = static_cast<int16_t>(a.C);
    else if (a.C == r.RangeEndCol)
      r.RangeEndCol = static_cast<int16_t>(a.C + a.w);
  } else if (a.L == r.RangeEndLine) {
    r.RangeEndCol = static_cast<int16_t>(a.C + a.w);
  } else if (a.L == r.RangeStartLine) {
    r.RangeStartCol = static_cast<int16_t>(a.C);
  }
}

void FollowUp(RangeState& r, const After& a) {
  if (r.RangeStartLine == 1) {
    if (r.RangeEndLine > 1) {
      --r.RangeEndLine;
      r.RangeEndCol = static_cast<int16_t>(a.C + a.w);
    }
  } else if (a.L < r.RangeStartLine) {
    r.RangeStartLine = static_cast<int16_t>(a.L);
    r.RangeStartCol = static_cast<int16_t>(a.C);
  } else if (a.L < r.RangeEndLine) {
    r.RangeEndLine = static_cast<int16_t>(a.L);
    r.RangeEndCol = static_cast<int16_t>(a.C + a.w);
  }
}

void FollowDown(RangeState& r, const After& a) {
  if (a.L <= r.RangeEndLine) {
    ++r.RangeStartLine;
    r.RangeStartCol = static_cast<int16_t>(a.C);
  } else {
    ++r.RangeEndLine;
    r.RangeEndCol = static_cast<int16_t>(a.C + a.w);
  }
}

void Follow(ViewerState& v, char scan, const Before& b) {
  RangeState& r = v.Range;
  const RangeState old = r;
  const After a{CursorLine(v), v.CursorCol, WidthUnderCursor(v)};
  const bool page_moved = v.Row(1).RowLine != b.top;
  const bool moved = page_moved || v.CursorRow != b.row || v.CursorCol != b.col;
  // A key that moved neither the cursor nor the page leaves the range as it
  // is (Up keeps its own rule for the top of the file), and so does a move
  // onto a row that holds no line.
  if ((moved || scan == 'H') && a.L > 0) {
    switch (scan) {
      case 'K': FollowLeft(r, b, a); break;
      case 'M': FollowRight(r, b, a, v.CursorRow > b.row || page_moved); break;
      case 'H': FollowUp(r, a); break;
      case 'P': FollowDown(r, a); break;
      case 'Q':
        if (r.RangeEndLine >= a.L)
          r.RangeStartLine = static_cast<int16_t>(a.L);
        else
          r.RangeEndLine = static_cast<int16_t>(a.L);
        break;
      case 'I':
        if (a.L >= r.RangeStartLine)
          r.RangeEndLine = static_cast<int16_t>(a.L);
        else
          r.RangeStartLine = static_cast<int16_t>(a.L);
        break;
      default: break;
    }
  }
  if ((scan == 'H' || scan == 'P') && OneLine(r) && r.RangeEndCol < r.RangeStartCol)
    std::swap(r.RangeStartCol, r.RangeEndCol);
  // A move that cannot go further (Right from column 80 of the last line)
  // must not leave a range that ends before it begins.
  if (r.RangeStartLine > r.RangeEndLine) r = old;
}

// After the page keys the character under the cursor is shown marked in full
// when the range ends right behind its first byte.
void DrawWidened(ViewerState& v) {
  RangeState& r = v.Range;
  if (v.CursorCol + 1 == r.RangeEndCol && Con().Screen(v.CursorRow, v.CursorCol) > 0) {
    ++r.RangeEndCol;
    DrawPage(v);
    --r.RangeEndCol;
  } else {
    DrawPage(v);
  }
}

// Bytes from..to-1 (1-based) of text, as far as the text goes.
std::string Bytes(const std::string& text, int from, int to) {
  from = std::max(from, 1);
  to = std::min(to, static_cast<int>(text.size()) + 1);
  return to > from ? text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from))
                   : "";
}

std::string RangeLineText(const ViewerState& v, int n) {
  const RangeState& r = v.Range;
  std::string t = LineText(v, n);
  if (OneLine(r)) return Bytes(t, r.RangeStartCol, r.RangeEndCol);
  if (n == r.RangeStartLine) return Bytes(t, r.RangeStartCol, kRowBytes + 1);
  if (n == r.RangeEndLine) return Bytes(t, 1, r.RangeEndCol);
  return t;
}

}  // namespace

void RangeStartStop(ViewerState& v) {
  RangeState& r = v.Range;
  if (r.RangeActive) {
    r.RangeActive = 0;
    DrawPage(v);
    return;
  }
  const int w = WidthUnderCursor(v);
  r.RangeStartCol = v.CursorCol;
  r.RangeEndCol = static_cast<int16_t>(v.CursorCol + w);
  r.RangeStartLine = r.RangeEndLine = static_cast<int16_t>(CursorLine(v));
  r.RangeActive = -1;
  // The character under the cursor in black on red; the page is not redrawn.
  const std::string& text = v.Row(v.CursorRow - 3).RowText;
  Con().Color(0, 2);
  Con().Locate(v.CursorRow, v.CursorCol);
  Con().Print(Bytes(text, v.CursorCol, v.CursorCol + w));
  Con().Color(7, 0);
}

void CursorKey(ViewerState& v, char scan_letter) {
  const Before b{v.CursorRow, v.CursorCol, WidthUnderCursor(v), v.Row(1).RowLine};
  switch (scan_letter) {
    case 'K': CursorLeft(v); break;
    case 'M': CursorRight(v); break;
    case 'H': CursorUp(v); break;
    case 'P': CursorDown(v); break;
    case 'Q': NextPage(v); break;
    case 'I': PreviousPage(v); break;
    default: return;
  }
  if (!v.Range.RangeActive) return;
  Follow(v, scan_letter, b);
  if (scan_letter == 'Q' || scan_letter == 'I')
    DrawWidened(v);
  else
    DrawPage(v);
}

void WriteRangeFile(ViewerState& v) {
  const RangeState& r = v.Range;
  // A started range always has a start column; all bounds are 0 before.
  if (r.RangeStartCol == 0) {
    toolkit::Alert(1, platform::Sjis("範囲の設定がしてありません"), 10, 10, 13, 40, "", "", "");
    Con().Color(7, 0);
    return;
  }
  platform::Dos& dos = platform::dos();
  int ch = dos.FreeFile();
  dos.Open("TEMP1.TMP", platform::FileMode::kOutput, ch);
  std::string text;  // the same lines for the desktop's clipboard
  for (int n = r.RangeStartLine; n <= r.RangeEndLine; ++n) {
    std::string line = RangeLineText(v, n);
    dos.Write(ch, line);
    text += (n > r.RangeStartLine ? "\n" : "") + line;
  }
  dos.Close(ch);
  dos.HandOver().HandOverMode = 4;
  if (Con().CopyToClipboard(text) == platform::Console::Clipboard::kTooLarge) {
    toolkit::Alert(1,
                   platform::Sjis("範囲は TEMP1.TMP に書きました|100 KB を超えるので、"
                                  "クリップボードには送りません"),
                   10, 10, 14, 60, "", "", "");
    Con().Color(7, 0);
  }
}

}  // namespace velkv
