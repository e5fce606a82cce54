// WindowDo's main loop and key step, its click tables, and WindowEvent.
#include <string>

#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/text/keys.h"
#include "toolkit/general/general.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"
#include "toolkit/window/window_event_run.h"
#include "toolkit/window/window_state.h"

namespace toolkit {

namespace {

using namespace window_detail;

// Runs the current window until one event happens and then reports it. WindowDo works out the
// focus position, has the click rectangles built in screen cells, and alternates mouse and key
// steps until SetEvent marks the run as ended; with an edit field in focus the line editor gets
// the keys instead. The event waits in shared state that outlives the run: its details are pending
// until WindowEvent is called with 0, which hands them to the detail selectors, so that call has
// to come first.
WindowEventState& Events() { return window_detail::State().events; }

platform::Console& Con() { return platform::console(); }

const WindowRecord& Record(int handle) {
  return Windows().WindowTable[static_cast<size_t>(handle)];
}

bool Modal(int handle) { return Record(handle).windowType < 0; }

// A key without waiting; menus are inactive while a modal window is current.
std::string ReadKey(const Run& run) { return Modal(run.window) ? Con().Inkey() : MenuInkey(); }

void KeyStep(Run& run) {
  // No wait here: a key that maps to nothing gives 0, and the loop goes back to the mouse.
  int code = KeyEventCode(ReadKey(run), false);
  if (code) SetEvent(run, code);
}

}  // namespace

namespace window_detail {

int KeyEventCode(const std::string& k, bool editing) {
  namespace keys = platform::keys;
  if (k == keys::kEnter) return kEventEnter;
  // A plain Tab key also counts as Shift+Tab while the shift state is set.
  if (k == keys::kTab) return GetShiftState(0) ? kEventShiftTab : kEventTab;
  if (k == keys::kShiftTab) return kEventShiftTab;
  if (k == keys::kEsc) return kEventEscape;
  if (k == keys::kUp) return kEventUp;
  if (k == keys::kDown) return kEventDown;
  if (k == keys::kPageUp) return kEventPageUp;
  if (k == keys::kPageDown) return kEventPageDown;
  if (k == kMenuKey) return kEventMenu;
  // The order matters: keys tested above this line end the editing with an event, those below are
  // left to the line editor.
  if (editing) return 0;  // the wheel too: a notch leaves the line editor as it is
  if (k == keys::kWheelUp) return kEventWheelUp;
  if (k == keys::kWheelDown) return kEventWheelDown;
  if (k == keys::kLeft) return kEventLeft;
  if (k == keys::kRight) return kEventRight;
  if (k == keys::kSpace) return kEventSpace;
  // An extended key without a letter (00h alone) counts as Home.
  if (k == keys::kHome || k == std::string(1, '\0')) return kEventHome;
  if (k == keys::kEnd) return kEventEnd;
  return 0;
}

void SetEvent(Run& run, int code, const EventDetails& details) {
  Events().eventCode = code;
  Events().pending = details;
  // The loops here and the one in MouseStep that follows a held button stop on this flag.
  run.exit = true;
}

void BuildTables(Run& run) {
  run.press.Clear();
  run.release.Clear();
  const WindowRecord& w = Record(run.window);
  std::string border = WindowBorder(w.windowType);
  if (BorderClosable(border))
    run.release.Add({w.row1 - 1, w.row1 - 1, w.col1 - 1, w.col1 - 1, kSpotClose, w.handle, 0});
  if (BorderSizable(border))
    run.press.Add({w.row2 + 1, w.row2 + 1, w.col2 + 1, w.col2 + 1, kSpotSize, w.handle, 0});
  if (BorderMovable(border))
    run.press.Add({w.row1 - 1, w.row1 - 1, w.col1, w.col2, kSpotMoveBar, w.handle, 0});
  const ButtonTableArray& buttons = ButtonTable();
  for (int i = 1; i <= Windows().WindowStatus.buttons; ++i) {
    const ButtonRecord& b = buttons[static_cast<size_t>(i)];
    if (b.window != w.handle) continue;
    // Positions in a window count from 1, hence the - 1: row 2 in a window whose inside starts at
    // row 4 is screen row 5. Since these are screen cells, Move has to build the tables again.
    int r = w.row1 + b.row1 - 1, c = w.col1 + b.col1 - 1;
    int r2 = w.row1 + b.row2 - 1, c2 = w.col1 + b.col2 - 1;
    // The default rectangle is one row high and four cells wider than the label, both ends
    // included; areas and bars replace its far edges below.
    HotSpot s{r,           r,        c,           c + static_cast<int>(ButtonLabel(b).size()) + 3,
              kSpotButton, b.handle, b.buttonType};
    switch (b.buttonType) {
      case kPressArea:
        s.row2 = r2, s.col2 = c2;
        run.press.Add(s);
        break;
      case kReleaseArea:
        s.row2 = r2, s.col2 = c2;
        run.release.Add(s);
        break;
      case kVerticalBar:
        s.row2 = r2, s.col2 = c;
        run.press.Add(s);
        break;
      case kHorizontalBar:
        s.col2 = c2;
        run.press.Add(s);
        break;
      default:
        // In both tables, because a press only shows the button pressed or moves the cursor to it,
        // and the event comes from the release over it.
        run.press.Add(s);
        run.release.Add(s);
        break;
    }
  }
  const EditFieldTableArray& fields = EditFieldTable();
  for (int i = 1; i <= Windows().WindowStatus.editFields; ++i) {
    const EditFieldRecord& f = fields[static_cast<size_t>(i)];
    if (f.window != w.handle) continue;
    int r = w.row1 + f.row - 1, c = w.col1 + f.col - 1;
    run.press.Add({r, r, c, c + f.visibleLength, kSpotEditField, f.handle, 0});
  }
}

void PlaceCursor(const Run& run) {
  if (run.editMode) return;
  // Row 0 means no position; then, or when the button is not found, type stays 0 and the cursor is
  // hidden.
  int slot = run.cursorRow > 0 ? FindButton(run.cursorButton) : 0;
  int type = slot ? ButtonTable()[static_cast<size_t>(slot)].buttonType : 0;
  if (type == kPushButton) {
    // cursorCol is already one cell into the button, so this lands on its third cell.
    Con().Locate(run.cursorRow, run.cursorCol + 1);
    Con().SetCursorVisible(true);
  } else if (type == kCheckBox || type == kOptionButton) {
    Con().Locate(run.cursorRow, run.cursorCol);
    Con().SetCursorVisible(true);
  } else {
    Con().SetCursorVisible(false);
  }
}

}  // namespace window_detail

void WindowEventReset() { Events() = WindowEventState{}; }

void WindowDo(int startButton, int startEditField) {
  const WindowRecord* w = CurrentWindowRecord();
  // Without a current window nothing is set, and WindowEvent(0) gives the earlier code again.
  if (!w) return;
  Run run;
  run.window = w->handle;
  int field = startEditField > 0 ? FindEditField(startEditField) : 0;
  if (field) {
    const EditFieldRecord& f = EditFieldTable()[static_cast<size_t>(field)];
    run.editMode = true;
    run.focusRow = w->row1 + f.row - 1;
    run.focusCol = w->col1 + f.col - 1;
  }
  int button = startButton > 0 ? FindButton(startButton) : 0;
  if (button) {
    const ButtonRecord& b = ButtonTable()[static_cast<size_t>(button)];
    run.focusButton = b.handle;
    run.focusRow = w->row1 + b.row1 - 1;
    run.focusCol = w->col1 + b.col1 - 1 + (b.buttonType == kPressArea ? 0 : 1);
  }
  // The cursor starts at the focus; a press may move it to another button, and MouseStep brings it
  // back.
  run.cursorButton = run.focusButton;
  run.cursorRow = run.focusRow, run.cursorCol = run.focusCol;
  BuildTables(run);

  if (!run.editMode) {
    FepSwitch("SAVE2");
    PlaceCursor(run);
    // Once an event is set the pass ends, so that nothing overwrites it.
    while (!run.exit) {
      FepSwitch("OFF");
      MouseStep(run);
      // Skipped after a mouse event, so the key stays unread for the next run instead of replacing
      // that event.
      if (!run.exit) KeyStep(run);
    }
    Unpress(run);
    // Has to follow Unpress, which may show the cursor again through PlaceCursor.
    Con().SetCursorVisible(false);
    FepSwitch("LOAD2");
  } else {
    EditStart(field);
    while (!run.exit) {
      MouseStep(run);
      if (run.exit) break;
      Con().Locate(EditCursorRow(), EditCursorCol());
      Con().SetCursorVisible(true);
      MouseStep(run);
      if (run.exit) break;
      int code = EditKey(ReadKey(run));
      if (code) SetEvent(run, code);
    }
    Unpress(run);
    // Reached on every way out of the loop, so the text is stored after Escape or a mouse click as
    // well.
    EditEnd();
  }
  Con().SetCursorVisible(false);
}

int WindowEvent(int selector) {
  switch (selector) {
    case 0:
      Events().reported = Events().pending;
      // A second call without a new event returns the same code but leaves all details 0.
      Events().pending = EventDetails{};
      return Events().eventCode;
    case kDetailButton: return Events().reported.button;
    case kDetailEditField: return Events().reported.editField;
    case kDetailWindow: return Events().reported.window;
    case kDetailAreaRow: return Events().reported.areaRow;
    case kDetailAreaCol: return Events().reported.areaCol;
    case kDetailScroll: return Events().reported.scroll;
    default: return 0;
  }
}

}  // namespace toolkit
