// The WINDOW module: framed, shadowed windows that overlap, are brought to the
// top and close in any order, each restoring the screen under it exactly.
// Windows are addressed by handles 1-10 chosen by the caller; a window is
// described by its inside rectangle, its frame lies one cell around it.
#pragma once
#include <array>
#include <string>

namespace toolkit {

constexpr int kMaxWindows = 10;
constexpr int kMaxButtons = 50;
constexpr int kMaxEditFields = 50;
// Width of a window title; longer titles are cut, shorter ones padded.
constexpr int kTitleWidth = 15;
// Row of WindowBuffers that holds what the current window's shadow covers.
constexpr int kShadowBuffers = kMaxWindows + 1;

// WindowType codes (summed, negated for a modal window).
constexpr int kWindowMovable = 1, kWindowClosable = 2, kWindowSizable = 4,
              kWindowLineBorder = 8, kWindowPlainBorder = 16;

struct WindowRecord {
  int handle = 0;      // 1-10 while open, -1 when the slot is free
  int row1 = 0;        // inside rectangle
  int col1 = 0;
  int row2 = 0;
  int col2 = 0;
  int cursorRow = 0;   // text cursor, relative to the inside (1 = first)
  int cursorCol = 0;
  int highlight = 0;   // brackets of a default push button
  int textFore = 0;    // colour pair of text and button labels
  int textBack = 0;
  int fore = 0;        // colour pair of frame, title, fill, lines and boxes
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

// Draws the title into the top frame line of the current window; provided by
// the window output unit.
void WindowPrintTitle();

}  // namespace toolkit
