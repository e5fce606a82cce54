// The mouse module: three flags over the driver, cell/dot conversion in text
// mode, and the one count of held presses. The flags belong to the toolkit
// record of the run, which starts with the machine's driver in its reset
// state.
#include "toolkit/mouse/mouse.h"

#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "toolkit/binding/binding.h"
#include "toolkit/general/look/look.h"
#include "toolkit/mouse/mouse_state.h"

namespace toolkit {

namespace {

enum DriverFunction {
  kReset = 0,
  kShowCursor = 1,
  kHideCursor = 2,
  kPosition = 3,
  kMove = 4,
  kPressInfo = 5,
  kReleaseInfo = 6,
  kHorizontalLimits = 7,
  kVerticalLimits = 8,
  kTextCursor = 0x0A
};

mouse_detail::MouseState& Flags() { return BoundPart<mouse_detail::MouseState>(); }

void Call(int ax, int& bx, int& cx, int& dx) { MouseDriver(ax, bx, cx, dx); }

void Call(int ax) {
  int bx = 0, cx = 0, dx = 0;
  MouseDriver(ax, bx, cx, dx);
}

// Cells count from 1 and dots from 0, so a cell maps to its left or top edge. With 8-dot cells
// column 11 gives dot 80, and CellCol turns dots 80 to 87 back into 11. Outside text mode all four
// conversions pass the value through.
int DotX(int col) { return Flags().textMode ? (col - 1) * ScreenInfo().cellWidth : col; }
int DotY(int row) { return Flags().textMode ? (row - 1) * ScreenInfo().cellHeight : row; }
int CellCol(int x) { return Flags().textMode ? x / ScreenInfo().cellWidth + 1 : x; }
int CellRow(int y) { return Flags().textMode ? y / ScreenInfo().cellHeight + 1 : y; }

// bx carries the button number in and the press or release count out, so button is overwritten and
// must be set again before the next call. Without a driver all five variables keep their values.
void ButtonInfo(int function, int& button, int& row, int& col, int& left, int& right) {
  if (!MouseThere()) return;
  int ax = function, bx = button, cx = 0, dx = 0;
  MouseDriver(ax, bx, cx, dx);
  button = bx;
  row = CellRow(dx);
  col = CellCol(cx);
  left = (ax & 1) ? -1 : 0;
  right = (ax & 2) ? -1 : 0;
}

}  // namespace

// The driver's registers are signed 16-bit: values are narrowed on the way in and sign-extended on
// the way out, so FFFFh comes back as -1.
void MouseDriver(int& ax, int& bx, int& cx, int& dx) {
  int16_t a = static_cast<int16_t>(ax), b = static_cast<int16_t>(bx), c = static_cast<int16_t>(cx),
          d = static_cast<int16_t>(dx);
  platform::machine().mouse.Call(a, b, c, d);
  ax = a, bx = b, cx = c, dx = d;
}

int MouseThere() {
  mouse_detail::MouseState& f = Flags();
  // Resets only until a driver has answered. Later calls just read the flag, so the other
  // operations can ask first without a reset turning the cursor off.
  if (!f.present) {
    int ax = kReset, bx = 0, cx = 0, dx = 0;
    MouseDriver(ax, bx, cx, dx);
    f.present = ax != 0;
  }
  return f.present ? -1 : 0;
}

void MouseInit() {
  GeneralInit();
  if (!MouseThere()) return;
  Call(kReset);
  Flags().shown = false;  // the reset turned the driver's cursor off
}

void MouseShow() {
  // The driver counts hide calls against show calls, so a repeated hide would need as many shows
  // to undo. Calling it only when shown changes keeps that count level.
  if (!MouseThere() || Flags().shown) return;
  Call(kShowCursor);
  Flags().shown = true;
}

void MouseHide() {
  if (!MouseThere() || !Flags().shown) return;
  Call(kHideCursor);
  Flags().shown = false;
}

void MousePoll(int& row, int& col, int& left, int& right) {
  if (!MouseThere()) return;
  int bx = 0, cx = 0, dx = 0;
  Call(kPosition, bx, cx, dx);
  row = CellRow(dx);
  col = CellCol(cx);
  left = (bx & 1) ? -1 : 0;
  right = (bx & 2) ? -1 : 0;
  mouse_detail::MouseState& f = Flags();
  // Only the change from up to down clears the two flags. A button held over many polls stays one
  // press, and a spent one stays spent.
  if (left && !f.leftDown) f.counted = f.spent = false;  // a new press
  f.leftDown = left != 0;
}

void MouseBorder(int row1, int col1, int row2, int col2) {
  if (!MouseThere()) return;
  int bx = 0, cx = DotX(col1), dx = DotX(col2);
  Call(kHorizontalLimits, bx, cx, dx);
  bx = 0, cx = DotY(row1), dx = DotY(row2);
  Call(kVerticalLimits, bx, cx, dx);
}

void MouseSetPos(int row, int col) {
  if (!MouseThere()) return;
  int bx = 0, cx = DotX(col), dx = DotY(row);
  Call(kMove, bx, cx, dx);
}

void MouseTextMode(int flag) {
  if (!MouseThere()) return;
  // The cursor is off after a switch in either direction, so the caller has to show it again.
  MouseHide();
  if (flag == 0) {
    MouseInit();
    Flags().textMode = false;
    return;
  }
  platform::console().Cls();
  int bx = 0, cx = ScreenInfo().screenMask, dx = ScreenInfo().cursorMask;
  Call(kTextCursor, bx, cx, dx);
  Flags().textMode = true;
}

// A true answer uses up the count: a second call at the same moment gets false, so ask once per
// pass and keep the result.
bool MousePressCounts() {
  mouse_detail::MouseState& f = Flags();
  if (!f.leftDown || f.spent) return false;
  platform::Clock& clock = platform::machine().clock;
  int64_t now = clock.NowMs();
  bool counts = true;
  if (!f.counted) {
    f.counted = true;
    f.nextCount = now + kMouseRepeatDelayMs;
  } else if (now >= f.nextCount) {
    // On a steady beat; a program that was busy meanwhile gets no burst.
    f.nextCount += kMouseRepeatIntervalMs;
    // A press first counted at 1000 ms is next due at 1400. Asked at 1410, it counts and the next
    // is 1467; asked only at 1600, 1467 is already past, so the next is 1667.
    if (f.nextCount <= now) f.nextCount = now + kMouseRepeatIntervalMs;
  } else {
    counts = false;
  }
  clock.WakeAt(f.nextCount);
  return counts;
}

void MouseSpendPress() {
  mouse_detail::MouseState& f = Flags();
  if (f.leftDown) f.spent = true;
}

bool MousePressSpent() {
  const mouse_detail::MouseState& f = Flags();
  return f.leftDown && f.spent;
}

void MousePressInfo(int& button, int& row, int& col, int& left, int& right) {
  ButtonInfo(kPressInfo, button, row, col, left, right);
}

void MouseReleaseInfo(int& button, int& row, int& col, int& left, int& right) {
  ButtonInfo(kReleaseInfo, button, row, col, left, right);
}

}  // namespace toolkit
