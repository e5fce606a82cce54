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

// A held press of the left button counts as a held key repeats: once when it
// happens, then, while it is held, again after kMouseRepeatDelayMs and every
// kMouseRepeatIntervalMs after that (machine clock). The press is the one the
// last MousePoll saw; the controls that act at a press (click areas, scroll
// bars, VELKD's scroll indicator) act when it counts.
constexpr int kMouseRepeatDelayMs = 400;
constexpr int kMouseRepeatIntervalMs = 67;  // about 15 a second
// True when the press held now counts; while it does not yet, the machine is
// asked to wake for its next repeat.
bool MousePressCounts();
// The press held now counts no more and is no press for the controls until
// the button is let go: it carries over into no dialog opened after it.
void MouseSpendPress();
bool MousePressSpent();

}  // namespace toolkit
