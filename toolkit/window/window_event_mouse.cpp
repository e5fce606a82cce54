// WindowDo's mouse half: presses and releases on the click tables, pressed
// push buttons, and moving and resizing the window with an outline. What
// acts at a press acts when the press counts (once, then repeating while it
// is held, as a held key does; see MousePressCounts).
#include <string>

#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "toolkit/general/general.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/window/window.h"
#include "toolkit/window/window_event_run.h"

namespace toolkit::window_detail {

namespace {

WindowRecord& Record(int handle) { return Windows().WindowTable[static_cast<size_t>(handle)]; }

// The frame drawn where the window would go, over four saved strips.
struct Outline {
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  std::string top, bottom, left, right;

  void On(const WindowRecord& w) {
    GetBackground(row1, col1, row1, col2, top);
    GetBackground(row2, col1, row2, col2, bottom);
    GetBackground(row1, col1, row2, col1, left);
    GetBackground(row1, col2, row2, col2, right);
    Box(row1, col1, row2, col2, w.fore, w.back, WindowBorder(w.windowType), 0);
  }
  void Off() {
    PutBackground(row1, col2, right);
    PutBackground(row1, col1, left);
    PutBackground(row2, col1, bottom);
    PutBackground(row1, col1, top);
  }
};

// Takes the window off the screen (its image is kept) and draws its outline
// in its place; the mouse cursor is left hidden.
Outline LiftWindow(const WindowRecord& w) {
  MouseHide();
  ShadowRemove();
  WindowSave(w.handle);
  BackgroundRestore(w.handle);
  Outline o;
  o.row1 = w.row1 - 1, o.col1 = w.col1 - 1, o.row2 = w.row2 + 1, o.col2 = w.col2 + 1;
  o.On(w);
  return o;
}

// Follows the pointer until the left button is let go; resize moves only the
// bottom and right edges.
void Drag(const WindowRecord& w, Outline& o, int row, int col, bool resize) {
  int left = -1, right = 0;
  while (left) {
    int r = row, c = col;
    MousePoll(r, c, left, right);
    if (r == row && c == col) continue;
    MouseHide();
    o.Off();
    if (!resize) o.row1 += r - row, o.col1 += c - col;
    o.row2 += r - row, o.col2 += c - col;
    o.On(w);
    MouseShow();
    row = r, col = c;
  }
}

void Move(Run& run, int row, int col) {
  WindowRecord& w = Record(run.window);
  int rows = w.row2 - w.row1 + 1;
  Outline o = LiftWindow(w);
  WindowPrintTitle();
  MouseShow();
  MouseBorder(2, col - w.col1 + 2, 24 - rows, col - w.col2 + 79);
  Drag(w, o, row, col, false);
  MouseHide();
  o.Off();
  int dr = o.row1 - (w.row1 - 1), dc = o.col1 - (w.col1 - 1);
  w.row1 += dr, w.row2 += dr, w.col1 += dc, w.col2 += dc;
  BackgroundSave(w.handle);
  WindowRestore(w.handle);
  ShadowDraw();
  Windows().WindowBuffers[static_cast<size_t>(w.handle)][2].clear();
  MouseShow();
  MouseBorder(1, 1, 25, 80);
  BuildTables(run);
}

void Resize(Run& run, int row, int col) {
  WindowRecord& w = Record(run.window);
  ButtonClose(0);
  Outline o = LiftWindow(w);
  MouseShow();
  MouseBorder(w.row1 + 3, w.col1 + 6, 25, 80);
  Drag(w, o, row, col, true);
  MouseHide();
  o.Off();
  BackgroundRestore(w.handle);
  w.row2 = o.row2 - 1, w.col2 = o.col2 - 1;
  BackgroundSave(w.handle);
  Box(w.row1 - 1, w.col1 - 1, w.row2 + 1, w.col2 + 1, w.fore, w.back, WindowBorder(w.windowType),
      0);
  ShadowDraw();
  Windows().WindowBuffers[static_cast<size_t>(w.handle)][2].clear();
  WindowPrintTitle();
  MouseShow();
  MouseBorder(1, 1, 25, 80);
}

void PressButton(Run& run, const HotSpot& s, int row, int col) {
  switch (s.buttonType) {
    case kPushButton:
      if (run.pressed != s.id) {
        if (run.pressed) ButtonSetState(run.pressed, run.pressedState);
        run.pressedState = ButtonState(s.id);
        run.pressed = s.id;
        ButtonSetState(s.id, 3);
      }
      [[fallthrough]];
    case kCheckBox:
    case kOptionButton:
      run.cursorButton = s.id;
      run.cursorRow = s.row1, run.cursorCol = s.col1 + 1;
      PlaceCursor(run);
      break;
    case kPressArea: {
      Unpress(run);
      if (!MousePressCounts()) break;
      EventDetails d;
      d.button = s.id;
      d.areaRow = row - s.row1 + 1;
      d.areaCol = col - s.col1 + 1;
      SetEvent(run, kEventButton, d);
      break;
    }
    case kVerticalBar:
    case kHorizontalBar: {
      Unpress(run);
      if (!MousePressCounts()) break;
      bool vertical = s.buttonType == kVerticalBar;
      int at = vertical ? row : col, first = vertical ? s.row1 : s.col1,
          last = vertical ? s.row2 : s.col2;
      EventDetails d;
      d.button = s.id;
      d.scroll = at == first ? -1 : at == last ? -2 : at - first;
      SetEvent(run, kEventButton, d);
      break;
    }
    default: break;
  }
}

void Press(Run& run, const HotSpot& s, int row, int col) {
  EventDetails d;
  switch (s.kind) {
    case kSpotButton: PressButton(run, s, row, col); return;
    case kSpotEditField:
      if (!MousePressCounts()) break;
      d.editField = s.id;
      SetEvent(run, kEventEditField, d);
      break;
    case kSpotSize:
      Resize(run, row, col);
      SetEvent(run, kEventResized);
      break;
    case kSpotMoveBar:
      platform::console().SetCursorVisible(false);
      Move(run, row, col);
      SetEvent(run, kEventMoved);
      break;
    default: break;
  }
  Unpress(run);
}

void Release(Run& run, const HotSpot& s) {
  EventDetails d;
  if (s.kind == kSpotButton) {
    d.button = s.id;
    SetEvent(run, kEventButton, d);
  } else if (s.kind == kSpotClose) {
    SetEvent(run, kEventClose);
  }
}

void Elsewhere(Run& run, int row, int col) {
  if (Record(run.window).windowType < 0) return;
  int other = WhichWindow(row, col);
  if (other == 0 || other == run.window) return;
  EventDetails d;
  d.window = other;
  SetEvent(run, kEventOtherWindow, d);
}

}  // namespace

void Unpress(Run& run) {
  if (!run.pressed) return;
  ButtonSetState(run.pressed, run.pressedState);
  run.pressed = 0;
  PlaceCursor(run);
}

void MouseStep(Run& run) {
  int row = 0, col = 0, left = 0, right = 0;
  MousePoll(row, col, left, right);
  // A press held since before this window opened is none of its business.
  if (left && MousePressSpent()) left = 0;
  if (left) {
    bool held = false;
    while (row != 1 && left && !run.exit) {
      held = true;
      if (const HotSpot* s = run.press.Find(row, col))
        Press(run, *s, row, col);
      else
        Unpress(run);
      MousePoll(row, col, left, right);
    }
    // The button was let go (the menu bar's row belongs to the menus).
    if (held && row != 1 && !left && !run.exit) {
      if (const HotSpot* s = run.release.Find(row, col))
        Release(run, *s);
      else
        Elsewhere(run, row, col);
      Unpress(run);
    }
    // A pointer dragged onto the menu bar has left the button too.
    if (row == 1) Unpress(run);
  }
  if (!run.editMode) {
    run.cursorButton = run.focusButton;
    run.cursorRow = run.focusRow, run.cursorCol = run.focusCol;
    PlaceCursor(run);
  }
}

}  // namespace toolkit::window_detail
