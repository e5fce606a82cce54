// The WINDOW module of the toolkit: framed, shadowed windows; output into
// them; buttons, check boxes, option buttons, click areas and scroll bars;
// one-line edit fields; the window event loop (WindowDo and WindowEvent); and
// the ready-made Alert and ListBox dialogs.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace toolkit {

// Windows: framed, shadowed windows that overlap, are brought to the
// top and close in any order, each restoring the screen under it exactly.
// Windows are addressed by handles 1-10 chosen by the caller; a window is
// described by its inside rectangle, its frame lies one cell around it.

constexpr int kMaxWindows = 10;
constexpr int kMaxButtons = 50;
constexpr int kMaxEditFields = 50;
// Width of a window title; longer titles are cut, shorter ones padded.
constexpr int kTitleWidth = 15;
// Row of WindowBuffers that holds what the current window's shadow covers.
constexpr int kShadowBuffers = kMaxWindows + 1;

// WindowType codes (summed, negated for a modal window).
constexpr int kWindowMovable = 1, kWindowClosable = 2, kWindowSizable = 4, kWindowLineBorder = 8,
              kWindowPlainBorder = 16;

struct WindowRecord {
  int handle = 0;  // 1-10 while open, -1 when the slot is free
  int row1 = 0;    // inside rectangle
  int col1 = 0;
  int row2 = 0;
  int col2 = 0;
  int cursorRow = 0;  // text cursor, relative to the inside (1 = first)
  int cursorCol = 0;
  int highlight = 0;  // brackets of a default push button
  int textFore = 0;   // colour pair of text and button labels
  int textBack = 0;
  int fore = 0;  // colour pair of frame, title, fill, lines and boxes
  int back = 0;
  int windowType = 0;  // WindowType code
  std::string title;   // kTitleWidth bytes, space-padded (empty when free)
};

struct WindowStatusRecord {
  int currentWindow = 0;  // 0 none open, -1 from WindowInit to the first open
  int openWindows = 0;    // top of WindowStack
  int buttons = 0;        // buttons in use
  int editFields = 0;     // edit fields in use
};

// The window tables of the program; slot 0 of each is never used.
struct WindowTables {
  std::array<WindowRecord, kMaxWindows + 1> WindowTable{};
  // Slots 1..openWindows: the open windows from bottom to top.
  std::array<int, kMaxWindows + 1> WindowStack{};
  // [n][1] background of window n, [n][2] its image while taken off the
  // screen; [kShadowBuffers][1] and [2] the screen under the shadow's right
  // and bottom strips. Each non-empty string is a BackgroundBuffer.
  std::array<std::array<std::string, 3>, kMaxWindows + 2> WindowBuffers{};
  WindowStatusRecord WindowStatus{};
};

// The tables, created afresh by WindowInit (all zero before it).
WindowTables& Windows();

void WindowInit();
void WindowOpen(int handle, int row1, int col1, int row2, int col2, int textFore, int textBack,
                int fore, int back, int highlight, int movable, int closable, int sizable,
                int modal, int borderType, const std::string& title);
// Handle 0 closes every open window, topmost first.
void WindowClose(int handle);
void WindowSetCurrent(int handle);
int WindowCurrent();
int WindowNext();
int WindowRows(int handle);
int WindowCols(int handle);
// The topmost open window whose frame contains the cell, 0 if none.
int WhichWindow(int row, int col);
// The 14-byte frame string of a WindowType code.
std::string WindowBorder(int windowType);
void BackgroundSave(int handle);
void BackgroundRestore(int handle);
void WindowSave(int handle);
void WindowRestore(int handle);
void ShadowDraw();
void ShadowRemove();

// Draws the title into the top frame line of the current window.
void WindowPrintTitle();

// Output into the current window in window-relative coordinates: text at the
// window's text cursor (cut, wrapped, word-wrapped or centred), the text
// colours, clearing and scrolling the inside, boxes, separator lines and the
// title. Two-byte characters are never split at the right edge.

// WindowPrint modes; the negative ones leave the cursor after the text.
constexpr int kPrintCut = 1, kPrintWrap = 2, kPrintWordWrap = 3, kPrintCentre = 4;

// The current window's record, or nullptr when no window is current.
WindowRecord* CurrentWindowRecord();
// The frame string of the current window ("" when none is current).
std::string CurrentBorder();
// Option marks in a frame string.
bool BorderClosable(const std::string& border);
bool BorderMovable(const std::string& border);
bool BorderSizable(const std::string& border);

void WindowLocate(int row, int col);
void WindowColor(int textFore, int textBack);
void WindowPrint(int mode, const std::string& text);
void WindowCls();
// lines > 0 scrolls up, < 0 down, 0 clears the inside.
void WindowScroll(int lines);
void WindowBox(int row1, int col1, int row2, int col2);
void WindowLine(int row);

// Buttons of the windows: push buttons, check boxes, option buttons, click
// areas and scroll bars. A button belongs to the window that was current when
// it was opened; its handle is the caller's and unique within that window.

// Button types.
constexpr int kPushButton = 1, kCheckBox = 2, kOptionButton = 3, kPressArea = 4, kReleaseArea = 5,
              kVerticalBar = 6, kHorizontalBar = 7;
// Width of a button label; longer labels are cut, shorter ones padded.
constexpr int kLabelWidth = 30;

struct ButtonRecord {
  int handle = -1;   // the caller's handle, -1 in a free slot
  int window = -1;   // window it belongs to, -1 in a free slot
  std::string text;  // kLabelWidth bytes, space-padded
  int state = 0;     // by type: 1 normal, 2 default/on, 3 pressed; thumb
  int row1 = 0;      // relative to the window's inside
  int col1 = 0;
  int row2 = 0;  // types 4-7
  int col2 = 0;
  int buttonType = 0;  // 1-7
};

// Slots 1..count (the window status's button count) in opening order.
using ButtonTableArray = std::array<ButtonRecord, kMaxButtons + 1>;
ButtonTableArray& ButtonTable();

void ButtonOpen(int handle, int state, const std::string& text, int row1, int col1, int row2,
                int col2, int buttonType);
// Erases and removes a button of the current window; handle 0: all of them.
void ButtonClose(int handle);
int ButtonState(int handle);
void ButtonSetState(int handle, int state);
void ButtonToggle(int handle);
void ButtonShow(int handle);
// Slot 1..count of the current window's button, 0 if none.
int FindButton(int handle);
int MaxScrollLength(int handle);
// The label without trailing spaces.
std::string ButtonLabel(const ButtonRecord& b);

// Empties the button table and the event values kept with the window status;
// called by WindowInit.
void ButtonTableInit();

// One-line edit fields in windows and the line editor that the window event
// loop runs while a field has the focus: a visible stretch over a longer text,
// scrolled sideways, insert and overwrite, two-byte characters kept whole.

// Size of a field's stored text area.
constexpr int kEditTextArea = 255;

struct EditFieldRecord {
  int handle = 0;    // the caller's handle, 0 in a slot never used
  int window = 0;    // window it belongs to
  std::string text;  // kEditTextArea bytes: the text, 00h, spaces
  int fore = 0;      // colour pair of the field
  int back = 0;
  int row = 0;  // relative to the window's inside
  int col = 0;
  int visibleLength = 0;
  int maxLength = 0;
};

// Slots 1..count (the window status's edit-field count) in opening order.
using EditFieldTableArray = std::array<EditFieldRecord, kMaxEditFields + 1>;
EditFieldTableArray& EditFieldTable();

void EditFieldOpen(int handle, const std::string& text, int row, int col, int fore, int back,
                   int visibleLength, int maxLength);
// Erases and removes an edit field of the current window; handle 0: all of them.
void EditFieldClose(int handle);
std::string EditFieldGet(int handle);
// Slot 1..count of the current window's field, 0 if none.
int FindEditField(int handle);

// Empties the edit-field table and the line editor; called by WindowInit.
void EditFieldTableInit();

// --- the line editor --------------------------------------------------------------
// Starts editing the field in slot: cursor after the text, insert mode.
void EditStart(int slot);
// One key string; the event code it gives (Enter, Tab, ...) or 0 when the
// key only edited.
int EditKey(const std::string& key);
// Stores the edited text in the field and hides the text cursor.
void EditEnd();
// Screen row and column of the editor's cursor.
int EditCursorRow();
int EditCursorCol();

// The window event loop: WindowDo runs the interaction with the current
// window until one event happens; WindowEvent tells what it was.

// Event codes (WindowEvent (0)).
constexpr int kEventButton = 1, kEventEditField = 2, kEventOtherWindow = 3, kEventClose = 4,
              kEventResized = 5, kEventEnter = 6, kEventTab = 7, kEventShiftTab = 8,
              kEventEscape = 9, kEventUp = 10, kEventDown = 11, kEventLeft = 12, kEventRight = 13,
              kEventSpace = 14, kEventMoved = 15, kEventHome = 16, kEventEnd = 17,
              kEventPageUp = 18, kEventPageDown = 19, kEventMenu = 20,
              // A notch of the mouse wheel (lists move a row by it).
    kEventWheelUp = 21, kEventWheelDown = 22;

// WindowEvent selectors for the details.
constexpr int kDetailButton = 1, kDetailEditField = 2, kDetailWindow = 3, kDetailAreaRow = 17,
              kDetailAreaCol = 18, kDetailScroll = 19;

// The event values that go with the window status: what WindowDo last set
// (pending) and what WindowEvent (0) took over for the detail queries.
struct EventDetails {
  int button = 0;     // button handle
  int editField = 0;  // edit-field handle
  int window = 0;     // another window's handle
  int scroll = 0;     // scroll-bar value: -1 first arrow, -2 last, else track
  int areaRow = 0;    // click in a press area, relative to its top-left cell
  int areaCol = 0;
};
struct WindowEventState {
  int eventCode = 0;
  EventDetails pending;
  EventDetails reported;
};
// Back to no event and no details (part of emptying the window tables).
void WindowEventReset();

// startButton, startEditField: handles of the focus (0 = none). With an edit
// field of the current window the line editor handles the keys.
void WindowDo(int startButton, int startEditField);
// 0: the last event's code, taking over its details; 1, 2, 3, 17, 18, 19:
// the details; other: 0.
int WindowEvent(int selector);

// Ready-made modal dialogs: a message box with up to three push buttons, and
// a scrolling list to pick one item from.

// style: the WindowPrint mode of the text lines; "|" ends a line. The inside
// rectangle row1, col1, row2, col2 holds the text, a separator and the
// buttons b1, b2, b3 (empty b1: one "確認" button). 1-3: the button chosen;
// 0: Escape without a "CANCEL" button, or the box could not be shown.
int Alert(int style, const std::string& text, int row1, int col1, int row2, int col2,
          const std::string& b1, const std::string& b2, const std::string& b3);

// items[0] is item 1; count items are offered (at most items.size()). The
// number of the item chosen, 0 for cancel.
int ListBox(const std::vector<std::string>& items, int count, const std::string& title);

}  // namespace toolkit
