// Buttons of the windows: push buttons, check boxes, option buttons, click
// areas and scroll bars. A button belongs to the window that was current when
// it was opened; its handle is the caller's and unique within that window.
#pragma once
#include <array>
#include <string>

#include "toolkit/window.h"

namespace toolkit {

// Button types.
constexpr int kPushButton = 1, kCheckBox = 2, kOptionButton = 3, kPressArea = 4,
              kReleaseArea = 5, kVerticalBar = 6, kHorizontalBar = 7;
// Width of a button label; longer labels are cut, shorter ones padded.
constexpr int kLabelWidth = 30;

struct ButtonRecord {
  int handle = -1;      // the caller's handle, -1 in a free slot
  int window = -1;      // window it belongs to, -1 in a free slot
  std::string text;     // kLabelWidth bytes, space-padded
  int state = 0;        // by type: 1 normal, 2 default/on, 3 pressed; thumb
  int row1 = 0;         // relative to the window's inside
  int col1 = 0;
  int row2 = 0;         // types 4-7
  int col2 = 0;
  int buttonType = 0;   // 1-7
};

// Slots 1..count (the window status's button count) in opening order.
using ButtonTableArray = std::array<ButtonRecord, kMaxButtons + 1>;
ButtonTableArray& ButtonTable();

void ButtonOpen(int handle, int state, const std::string& text, int row1, int col1, int row2,
                int col2, int buttonType);
// Handle 0: every button of the current window.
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

void ButtonTableInit();

}  // namespace toolkit
