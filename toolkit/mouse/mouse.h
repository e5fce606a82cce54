// The mouse module over the mouse driver (interrupt 33h). Without a driver
// every operation does nothing; showing or hiding twice is harmless. In text
// mode positions are screen cells instead of the driver's dots.
#pragma once
#include <cstdint>

namespace toolkit {

// One driver call; the registers come back in the four variables.
void MouseDriver(int& ax, int& bx, int& cx, int& dx);
// True (-1) once a driver has answered a reset; tried again while absent.
int MouseThere();
// GeneralInit, then a driver reset (the cursor goes off).
void MouseInit();
void MouseShow();
void MouseHide();
// Position and buttons; left and right become -1 or 0. Untouched without a driver.
void MousePoll(int& row, int& col, int& left, int& right);
void MouseBorder(int row1, int col1, int row2, int col2);
void MouseSetPos(int row, int col);
// Non-zero: text mode (clears the screen, sets the text cursor masks);
// zero: pixel mode.
void MouseTextMode(int flag);
// button in (0 left, 1 right), press or release count out; row and col of the
// last press or release; left and right from the button status.
void MousePressInfo(int& button, int& row, int& col, int& left, int& right);
void MouseReleaseInfo(int& button, int& row, int& col, int& left, int& right);

}  // namespace toolkit
