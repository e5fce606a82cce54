// The window table: opening, closing and restacking windows over saved
// backgrounds, the current window's shadow, and the small queries.
#include <cstdlib>

#include "platform/text/sjis.h"
#include "toolkit/binding/binding.h"
#include "toolkit/general/general.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/window/window.h"
#include "toolkit/window/window_state.h"

namespace toolkit {

namespace {

// Keeps overlapping windows by saving the cells under each one before it is drawn and putting them
// back when it goes. WindowStack holds the open handles from bottom to top in 1..openWindows, and
// the top one is the current window. Each handle has two buffers, the background beneath it and,
// while windows are being restacked, its own picture. Only the current window has a shadow, which
// must come off before frames are saved or restored and is drawn again last.
constexpr int kBackground = 1, kImage = 2;
constexpr int kRightStrip = 1, kBottomStrip = 2;

WindowStatusRecord& Status() { return Windows().WindowStatus; }
WindowRecord& Slot(int handle) { return Windows().WindowTable[static_cast<size_t>(handle)]; }
std::string& Buffer(int row, int column) {
  return Windows().WindowBuffers[static_cast<size_t>(row)][static_cast<size_t>(column)];
}
int& Stack(int i) { return Windows().WindowStack[static_cast<size_t>(i)]; }

// Handles outside 1-10 never name an open window.
bool IsOpen(int handle) {
  return handle >= 1 && handle <= kMaxWindows && Slot(handle).handle == handle;
}

// The current window's record, or nullptr when none is current.
WindowRecord* Current() {
  int h = Status().currentWindow;
  return IsOpen(h) ? &Slot(h) : nullptr;
}

// Width of the shadow's right strip: two columns, one when it reaches column
// 80, none when the frame touches column 80.
int ShadowWidth(const WindowRecord& w) { return w.col2 < 78 ? 2 : w.col2 == 78 ? 1 : 0; }

// The title is stored at a fixed width, padded with blanks; WindowPrintTitle trims them again
// before it measures the text.
std::string FixedTitle(const std::string& title) {
  std::string t = platform::CutBytes(title, kTitleWidth);
  t.resize(kTitleWidth, ' ');
  return t;
}

void SaveFrameRect(int handle, int column) {
  if (!IsOpen(handle)) return;
  const WindowRecord& w = Slot(handle);
  MouseHide();
  GetBackground(w.row1 - 1, w.col1 - 1, w.row2 + 1, w.col2 + 1, Buffer(handle, column));
  MouseShow();
}

void RestoreFrameRect(int handle, int column) {
  if (!IsOpen(handle)) return;
  const WindowRecord& w = Slot(handle);
  MouseHide();
  PutBackground(w.row1 - 1, w.col1 - 1, Buffer(handle, column));
  MouseShow();
}

}  // namespace

namespace window_detail {

WindowState& State() { return BoundPart<WindowState>(); }

}  // namespace window_detail

WindowTables& Windows() { return window_detail::State().tables; }

// Resets the tables without touching the screen. The handle -1 marks a slot as closed, because
// IsOpen compares a slot's handle with its own number.
void WindowInit() {
  Windows() = WindowTables{};
  WindowStatusRecord& s = Status();
  s.currentWindow = -1;
  s.openWindows = 0;
  s.buttons = 0;
  s.editFields = 0;
  for (int h = 1; h <= kMaxWindows; ++h) {
    Slot(h) = WindowRecord{};
    Slot(h).handle = -1;
    Stack(h) = -1;
  }
  ButtonTableInit();
  EditFieldTableInit();
}

// The type is negative for a modal window, hence abs. The option marks overwrite bytes 0, 1 and 8
// after the border is chosen, so they show on a blank frame too; BorderClosable, BorderMovable and
// BorderSizable look for them there.
std::string WindowBorder(int windowType) {
  int t = std::abs(windowType);
  std::string chars = GetBoxChars(0);
  std::string s;
  if (t & kWindowLineBorder)
    s = chars.substr(0, 12);
  else if (t & kWindowPlainBorder)
    s = chars.substr(20, 12);
  else
    s = std::string(12, ' ');
  if (t & kWindowMovable) s[1] = chars[15];
  if (t & kWindowClosable) s[0] = chars[12];
  if (t & kWindowSizable) s[8] = chars[13];
  return s + "ST";
}

void WindowOpen(int handle, int row1, int col1, int row2, int col2, int textFore, int textBack,
                int fore, int back, int highlight, int movable, int closable, int sizable,
                int modal, int borderType, const std::string& title) {
  if (row1 > row2) std::swap(row1, row2);
  if (col1 > col2) std::swap(col1, col2);
  // The frame lies one cell outside these coordinates, so the limits keep it within columns 1 to
  // 80 and rows 2 to 25. A window outside them is not opened, and the caller gets no error.
  if (col1 < 2 || row1 < 3 || col2 > 79 || row2 > 24) return;
  if (handle < 1 || handle > kMaxWindows) return;
  // A press held now was meant for what was there before.
  MouseSpendPress();
  MouseHide();
  WindowClose(handle);
  // The window now on top has its shadow, perhaps just redrawn by WindowClose. It must go before
  // BackgroundSave, or it would be stored as part of the new window's background.
  if (Status().openWindows > 0) ShadowRemove();

  int type = (movable ? kWindowMovable : 0) + (closable ? kWindowClosable : 0) +
             (sizable ? kWindowSizable : 0) + (borderType == 1 ? kWindowLineBorder : 0) +
             (borderType == 2 ? kWindowPlainBorder : 0);
  if (modal) type = -type;

  WindowRecord& w = Slot(handle);
  w.handle = handle;
  w.row1 = row1, w.col1 = col1, w.row2 = row2, w.col2 = col2;
  w.cursorRow = 1, w.cursorCol = 1;
  w.fore = fore, w.back = back;
  w.textFore = textFore, w.textBack = textBack;
  w.highlight = highlight;
  w.windowType = type;
  w.title = FixedTitle(title);

  // Needs the handle and coordinates set above, since SaveFrameRect skips a window that is not
  // open, and must come before Box draws over the cells.
  BackgroundSave(handle);
  Box(row1 - 1, col1 - 1, row2 + 1, col2 + 1, fore, back, WindowBorder(type), 1);
  MouseShow();
  WindowStatusRecord& s = Status();
  s.currentWindow = handle;
  ++s.openWindows;
  Stack(s.openWindows) = handle;
  WindowPrintTitle();
  ShadowDraw();
}

void WindowClose(int handle) {
  WindowStatusRecord& s = Status();
  if (handle == 0) {
    for (int i = s.openWindows; i >= 1; --i) WindowClose(Stack(i));
    return;
  }
  if (!IsOpen(handle)) return;
  ShadowRemove();
  // A saved background fits the screen only while its window is on top, so a lower window is
  // raised first. Raising it draws its shadow, which has to come off again.
  if (handle != s.currentWindow) {
    WindowSetCurrent(handle);
    ShadowRemove();
  }
  EditFieldClose(0);
  ButtonClose(0);
  MouseHide();
  BackgroundRestore(handle);
  Buffer(handle, kBackground).clear();
  Buffer(handle, kImage).clear();
  // Cleared after the restore, because RestoreFrameRect does nothing for a closed handle.
  Slot(handle).handle = -1;
  Stack(s.openWindows) = -1;
  --s.openWindows;
  if (s.openWindows > 0) {
    s.currentWindow = Stack(s.openWindows);
    ShadowDraw();
  } else {
    s.currentWindow = 0;
  }
  MouseShow();
}

// With the stack 1, 2, 3, raising 1 lifts off 3, 2 and 1, then puts back 2, 3 and 1, and the stack
// becomes 2, 3, 1. Each picture is saved before its background is restored, which overwrites it.
void WindowSetCurrent(int handle) {
  WindowStatusRecord& s = Status();
  if (!IsOpen(handle) || handle == s.currentWindow) return;
  MouseHide();
  ShadowRemove();
  // Take the windows above it off the screen, then the window itself.
  int i = s.openWindows;
  for (; i >= 1 && Stack(i) != handle; --i) {
    WindowSave(Stack(i));
    BackgroundRestore(Stack(i));
  }
  WindowSave(handle);
  BackgroundRestore(handle);
  // Put the others back in their order over what lay under it, then it on top.
  for (int j = i + 1; j <= s.openWindows; ++j) {
    int above = Stack(j);
    // The old background may show the raised window, which no longer lies beneath, so it is taken
    // anew.
    BackgroundSave(above);
    WindowRestore(above);
    Buffer(above, kImage).clear();
    Stack(j - 1) = above;
  }
  BackgroundSave(handle);
  WindowRestore(handle);
  Buffer(handle, kImage).clear();
  MouseShow();
  s.currentWindow = handle;
  Stack(s.openWindows) = handle;
  ShadowDraw();
}

int WindowCurrent() { return Status().currentWindow; }

// Gives the lowest free handle, or 0 when all are open; WindowOpen ignores a handle of 0.
int WindowNext() {
  for (int h = 1; h <= kMaxWindows; ++h)
    if (!IsOpen(h)) return h;
  return 0;
}

int WindowRows(int handle) {
  return IsOpen(handle) ? Slot(handle).row2 - Slot(handle).row1 + 1 : 0;
}

int WindowCols(int handle) {
  return IsOpen(handle) ? Slot(handle).col2 - Slot(handle).col1 + 1 : 0;
}

// Searches from the top down, so the window seen at an overlap wins. The frame counts as part of a
// window, the shadow does not.
int WhichWindow(int row, int col) {
  for (int i = Status().openWindows; i >= 1; --i) {
    const WindowRecord& w = Slot(Stack(i));
    if (row >= w.row1 - 1 && row <= w.row2 + 1 && col >= w.col1 - 1 && col <= w.col2 + 1)
      return w.handle;
  }
  return 0;
}

void BackgroundSave(int handle) { SaveFrameRect(handle, kBackground); }
void BackgroundRestore(int handle) { RestoreFrameRect(handle, kBackground); }
void WindowSave(int handle) { SaveFrameRect(handle, kImage); }
void WindowRestore(int handle) { RestoreFrameRect(handle, kImage); }

void ShadowDraw() {
  const WindowRecord* w = Current();
  if (!w) return;
  int colour = ScreenInfo().shadowColour;
  int width = ShadowWidth(*w);
  MouseHide();
  // The strip starts beside the frame and one row below its top. With col2 70 and rows 5 to 10 it
  // covers columns 72 and 73 in rows 5 to 11, and the bottom strip fills row 12 up to column 73. A
  // shadow colour of -1 means no shadow.
  if (w->col2 <= 78 && colour != -1) {
    int r1 = w->row1, c1 = w->col2 + 2, r2 = w->row2 + 1, c2 = w->col2 + 1 + width;
    GetBackground(r1, c1, r2, c2, Buffer(kShadowBuffers, kRightStrip));
    ClearRect(r1, c1, r2, c2);
    AttrBox(r1, c1, r2, c2, colour);
  }
  if (w->row2 <= 23 && colour != -1) {
    int r = w->row2 + 2, c1 = w->col1 + 1, c2 = w->col2 + 1 + width;
    GetBackground(r, c1, r, c2, Buffer(kShadowBuffers, kBottomStrip));
    ClearRect(r, c1, r, c2);
    AttrBox(r, c1, r, c2, colour);
  }
  MouseShow();
}

// Repeats the tests of ShadowDraw, so the same window must still be current, with its coordinates
// and the shadow colour unchanged since the drawing.
void ShadowRemove() {
  const WindowRecord* w = Current();
  if (!w) return;
  int colour = ScreenInfo().shadowColour;
  MouseHide();
  // Each strip goes back once; the buffers are emptied so that a second
  // removal cannot put an old screen back.
  std::string& right = Buffer(kShadowBuffers, kRightStrip);
  std::string& bottom = Buffer(kShadowBuffers, kBottomStrip);
  if (w->col2 <= 78 && colour != -1) PutBackground(w->row1, w->col2 + 2, right);
  if (w->row2 <= 23 && colour != -1) PutBackground(w->row2 + 2, w->col1 + 1, bottom);
  right.clear();
  bottom.clear();
  MouseShow();
}

}  // namespace toolkit
