// Window output: text at the window's own cursor, colours, clearing,
// scrolling, boxes, separator lines and the title.
#include <cmath>

#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/text/rounding.h"
#include "platform/text/sjis.h"
#include "toolkit/general/general.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/window/window.h"

namespace toolkit {

namespace {

// Maps positions relative to the current window onto the screen and writes text, lines, boxes and
// the title there. WindowPrint looks up the current record and passes it to one of four printers.
// In the cutting and wrapping ones RoomFor measures what fits, PrintAtCursor writes it, and Stay
// or NewLine moves the text cursor kept in the record. That cursor counts from 1, and 1, 1 is the
// cell at row1, col1, just inside the frame.
platform::Console& Con() { return platform::console(); }

int Len(const std::string& s) { return static_cast<int>(s.size()); }

std::string Left(const std::string& s, int n) {
  return n <= 0 ? std::string() : s.substr(0, static_cast<size_t>(n));
}

std::string Drop(const std::string& s, int n) {
  return n <= 0 ? s : n >= Len(s) ? std::string() : s.substr(static_cast<size_t>(n));
}

int Cols(const WindowRecord& w) { return w.col2 - w.col1 + 1; }
int Rows(const WindowRecord& w) { return w.row2 - w.row1 + 1; }

// Columns from the cursor to the right inside edge (rem), and the bytes of
// piece that go there without splitting a two-byte character (n).
struct Room {
  int rem, n;
};
// With 10 columns and the cursor at 8, rem is 3; two two-byte characters then give n 2, as the
// second would be split. A cursor past the edge gives rem 0 or less and n the same, which Left
// turns into an empty string and Drop into no change.
Room RoomFor(const WindowRecord& w, const std::string& piece) {
  int rem = Cols(w) - w.cursorCol + 1;
  int n = rem > 0 ? Len(platform::CutBytes(piece, static_cast<size_t>(rem))) : rem;
  return {rem, n};
}

// Prints bytes at the text cursor in the text colours.
void PrintAtCursor(const WindowRecord& w, const std::string& bytes) {
  if (bytes.empty()) return;
  MouseHide();
  Con().Locate(w.row1 + w.cursorRow - 1, w.col1 + w.cursorCol - 1);
  SetColor(w.textFore, w.textBack);
  Con().Print(bytes);
  MouseShow();
}

// WindowScroll works on the current window, so w must be that window's record. From the last row
// the contents move up and the cursor stays on that row.
void NewLine(WindowRecord& w) {
  ++w.cursorRow;
  if (w.cursorRow > Rows(w)) {
    WindowScroll(1);
    w.cursorRow = Rows(w);
  }
}

// One column past the edge marks a full row: with 10 columns, 5 bytes from column 8 give 13, held
// at 11, so the next RoomFor finds rem 0.
void Stay(WindowRecord& w, const std::string& piece) {
  w.cursorCol += Len(piece);
  if (w.cursorCol > Cols(w)) w.cursorCol = Cols(w) + 1;
}

// A two-byte character can never fit a window one column wide; it is
// skipped so that wrapping makes progress.
bool Unprintable(const WindowRecord& w, const Room& r) {
  return r.n == 0 && r.rem == 1 && w.cursorCol == 1;
}

void PrintCut(WindowRecord& w, int mode, const std::string& text) {
  Room r = RoomFor(w, text);
  if (r.rem > 0) PrintAtCursor(w, Left(text, r.n));
  if (mode < 0) {
    Stay(w, text);
  } else {
    w.cursorCol = 1;
    NewLine(w);
  }
}

void PrintWrap(WindowRecord& w, int mode, std::string piece) {
  while (!piece.empty()) {
    Room r = RoomFor(w, piece);
    if (Unprintable(w, r)) {
      piece = Drop(piece, 2);
      continue;
    }
    if (r.rem > 0) PrintAtCursor(w, Left(piece, r.n));
    // n can be 0 here, when the row is full or one column is left for a two-byte character; piece
    // then goes on whole from column 1 of the next row.
    if (Len(piece) > r.n) {
      piece = Drop(piece, r.n);
      w.cursorCol = 1;
      NewLine(w);
      continue;
    }
    if (mode < 0)
      Stay(w, piece);
    else
      NewLine(w);
    piece.clear();
  }
}

void PrintWordWrap(WindowRecord& w, int mode, std::string piece) {
  while (!piece.empty()) {
    Room r = RoomFor(w, piece);
    if (Unprintable(w, r)) {
      piece = Drop(piece, 2);
      continue;
    }
    if (Len(piece) > r.rem) {
      // The last space within reach; the leading blank stands for "none".
      std::string s = " " + piece;
      // p - 1 becomes the byte count up to and including the space. With rem 7 and "ab cdefgh", p
      // falls from 8 to 4: "ab " is printed and "cdefgh" moves down. With no space p reaches 1 and
      // the word breaks at the edge. A Shift-JIS second byte is never a space, so a bytewise
      // search works.
      int p = std::max(1, r.rem + 1);
      while (p > 1 && s[static_cast<size_t>(p - 1)] != ' ') --p;
      int take = p - 1 == 0 ? r.n : p - 1;
      if (r.rem > 0) PrintAtCursor(w, Left(piece, take));
      piece = Drop(piece, take);
      size_t keep = piece.find_first_not_of(' ');
      piece = keep == std::string::npos ? std::string() : piece.substr(keep);
      w.cursorCol = 1;
      NewLine(w);
      continue;
    }
    if (r.rem > 0) PrintAtCursor(w, Left(piece, r.n));
    if (mode < 0)
      Stay(w, piece);
    else
      NewLine(w);
    piece.clear();
  }
}

void PrintCentred(WindowRecord& w, const std::string& text) {
  int cols = Cols(w);
  int row = w.row1 + w.cursorRow - 1;
  std::string shown = text;
  int col;
  if (Len(text) >= cols) {
    shown = platform::CutBytes(text, static_cast<size_t>(cols));
    col = w.col1;
  } else {
    // For 4 bytes in 11 columns from column 10, half is floor(6.4) = 6 and start is 9 + 6 - 2 =
    // 13, a screen column. An odd length leaves .5, rounded to the even column.
    float half = std::floor(static_cast<float>(cols) / 2.0f + 0.9f);
    float start = static_cast<float>(w.col1 - 1) + half - static_cast<float>(Len(text)) / 2.0f;
    col = static_cast<int>(platform::RoundHalfEven(start));
  }
  if (!shown.empty()) {
    MouseHide();
    Con().Locate(row, col);
    SetColor(w.textFore, w.textBack);
    Con().Print(shown);
    MouseShow();
  }
  w.cursorCol = 1;
  NewLine(w);
}

}  // namespace

WindowRecord* CurrentWindowRecord() {
  int h = WindowCurrent();
  // WindowCurrent gives -1 after WindowInit and 0 once the last window closes; both stop here,
  // before the table is indexed.
  if (h < 1 || h > kMaxWindows) return nullptr;
  WindowRecord& w = Windows().WindowTable[static_cast<size_t>(h)];
  return w.handle == h ? &w : nullptr;
}

std::string CurrentBorder() {
  const WindowRecord* w = CurrentWindowRecord();
  return w ? WindowBorder(w->windowType) : std::string();
}

bool BorderClosable(const std::string& border) {
  return border.size() >= 9 && border.substr(0, 1) == GetBoxChars(13);
}
bool BorderMovable(const std::string& border) {
  return border.size() >= 9 && border.substr(1, 1) == GetBoxChars(16);
}
bool BorderSizable(const std::string& border) {
  return border.size() >= 9 && border.substr(8, 1) == GetBoxChars(14);
}

void WindowLocate(int row, int col) {
  if (WindowRecord* w = CurrentWindowRecord()) {
    w->cursorRow = row;
    w->cursorCol = col;
  }
}

void WindowColor(int textFore, int textBack) {
  if (WindowRecord* w = CurrentWindowRecord()) {
    w->textFore = textFore;
    w->textBack = textBack;
  }
}

// The sign says where the cursor ends up. Centring has no negative form: -kPrintCentre reaches
// default and prints nothing.
void WindowPrint(int mode, const std::string& text) {
  WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  switch (mode) {
    case kPrintCut:
    case -kPrintCut: PrintCut(*w, mode, text); break;
    case kPrintWrap:
    case -kPrintWrap: PrintWrap(*w, mode, text); break;
    case kPrintWordWrap:
    case -kPrintWordWrap: PrintWordWrap(*w, mode, text); break;
    case kPrintCentre: PrintCentred(*w, text); break;
    default: break;
  }
}

void WindowCls() { WindowScroll(0); }

// The text cursor stays where it was, even when lines is 0, so after WindowCls printing goes on
// from the old position.
void WindowScroll(int lines) {
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  MouseHide();
  ScrollArea(w->row1, w->col1, w->row2, w->col2, lines, w->back);
  MouseShow();
}

void WindowBox(int row1, int col1, int row2, int col2) {
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  Box(w->row1 + row1 - 1, w->col1 + col1 - 1, w->row1 + row2 - 1, w->col1 + col2 - 1, w->fore,
      w->back, GetBoxChars(0), 0);
  MouseShow();
}

void WindowLine(int row) {
  const WindowRecord* w = CurrentWindowRecord();
  if (!w || row < 1 || row > Rows(*w)) return;
  MouseHide();
  Con().Locate(w->row1 + row - 1, w->col1 - 1);
  SetColor(w->fore, w->back);
  int width = Cols(*w) + 2;
  std::string frame = WindowBorder(w->windowType);
  // Bytes 9 to 11 of the frame string are the left end, the line and the right end. Without a
  // border type they are blank, and one repeated character spans the width instead.
  if (frame[10] == ' ')
    PrintRaw(std::string(static_cast<size_t>(width), GetBoxChars(11)[0]));
  else
    PrintRaw(frame.substr(9, 1) + std::string(static_cast<size_t>(width - 2), frame[10]) +
             frame.substr(11, 1));
  MouseShow();
}

void WindowPrintTitle() {
  const WindowRecord* w = CurrentWindowRecord();
  if (!w) return;
  std::string t = platform::RTrim(w->title);
  if (t.empty()) return;
  SetColor(w->fore, w->back);
  MouseHide();
  int cols = Cols(*w);
  int len = Len(t);
  // The two blanks count as well. With 20 columns and 5 bytes, at is floor(7.5) = 7: the title
  // covers col1 + 7 to col1 + 11, leaving 7 cells before it and 8 after.
  if (len + 2 < cols) {
    int at = static_cast<int>(
        std::floor(static_cast<float>(cols) / 2.0f - static_cast<float>(len) / 2.0f));
    Con().Locate(w->row1 - 1, w->col1 - 1 + at);
    Con().Print(" " + t + " ");
  } else {
    // A two-byte character that the cut would split leaves a blank.
    std::string x = platform::CutBytes(" " + t + " ", static_cast<size_t>(cols));
    x.resize(static_cast<size_t>(cols), ' ');
    Con().Locate(w->row1 - 1, w->col1);
    Con().Print(x);
  }
  MouseShow();
}

}  // namespace toolkit
