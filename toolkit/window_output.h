// Output into the current window in window-relative coordinates: text at the
// window's text cursor (cut, wrapped, word-wrapped or centred), the text
// colours, clearing and scrolling the inside, boxes, separator lines and the
// title. Two-byte characters are never split at the right edge.
#pragma once
#include <string>

#include "toolkit/window.h"

namespace toolkit {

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

}  // namespace toolkit
