#include "VELKV/jumps.h"

#include <string>

#include "VELKV/page.h"
#include "VELKV/text_store.h"
#include "platform/text/rounding.h"
#include "platform/text/sjis.h"
#include "toolkit/window/window.h"

namespace velkv {

namespace {

// Rows from row 1 get lines first, first + 1, ... up to `last`; the others
// stay empty, as do rows whose line would be below 1.
void PutLines(ViewerState& v, int first, int last) {
  for (int k = 1; k <= kPageRows; ++k) {
    int line = first + k - 1;
    if (line >= 1 && line <= last) SetRow(v.Row(k), line, LineText(v, line));
  }
}

// The line-input dialog's answer: accepted, or cancelled with ESC.
bool AskLineNumber(const ViewerState& v, std::string& typed) {
  using namespace toolkit;
  WindowOpen(1, 10, 10, 14, 35, 0, 7, 0, 7, 13, 0, 0, 0, 0, 1, platform::Sjis("行入力"));
  WindowLocate(2, 2);
  WindowPrint(kPrintCut, platform::Sjis("呼び出し行"));
  // The number as BASIC's STR$ gives it: a blank for the sign, then digits.
  EditFieldOpen(1, " " + std::to_string(v.LastJumpLine), 2, 15, 0, 5, 6, 6);
  ButtonOpen(1, 1, platform::Sjis("確認"), 4, 10, 0, 0, kPushButton);
  int edit_focus = 1, button_focus = 0;
  auto to_edit = [&] { edit_focus = 1, button_focus = 0; };
  auto to_button = [&] { edit_focus = 0, button_focus = 1; };
  for (;;) {
    WindowDo(button_focus, edit_focus);
    switch (WindowEvent(0)) {
      case kEventButton: typed = EditFieldGet(1); return true;
      case kEventEditField: to_edit(); break;
      case kEventEnter:
        if (button_focus) {
          typed = EditFieldGet(1);
          return true;
        }
        to_button();
        break;
      case kEventTab: edit_focus ? to_button() : to_edit(); break;
      case kEventEscape: return false;
      case kEventUp:
        if (button_focus) to_edit();
        break;
      case kEventDown:
        if (edit_focus) to_button();
        break;
      default: break;
    }
  }
}

}  // namespace

void ClearPage(ViewerState& v) {
  for (int k = 1; k <= kPageRows; ++k) v.Row(k) = PageRow{};
}

void FillPage(ViewerState& v, int n) {
  ClearPage(v);
  int first = n < v.TotalLines - 20 ? n : v.TotalLines - 20;
  PutLines(v, first, v.TotalLines);
}

void JumpFirstLine(ViewerState& v) {
  v.SavedTopLine = v.Row(1).RowLine;
  ClearPage(v);
  PutLines(v, 1, v.TotalLines);
  DrawPage(v);
  CursorOntoLine(v);
}

void JumpLastLine(ViewerState& v) {
  v.SavedTopLine = v.Row(1).RowLine;
  ClearPage(v);
  PutLines(v, v.TotalLines < 22 ? 1 : v.TotalLines - 20, v.TotalLines);
  DrawPage(v);
  CursorOntoLine(v);
}

void JumpInputLine(ViewerState& v) {
  v.SavedTopLine = v.Row(1).RowLine;
  const auto before = v.PageRows;
  ClearPage(v);
  std::string typed;
  bool accepted = AskLineNumber(v, typed);
  // The dialog's window goes before the page is drawn, so that no later
  // closing of every window puts the old page back over the new one.
  toolkit::WindowClose(1);
  if (accepted) {
    int n = RequestedLine(typed, v.TotalLines);
    v.LastJumpLine = static_cast<int16_t>(n);
    PutLines(v, n, v.TotalLines);
  } else {
    v.PageRows = before;  // ESC: the page as it was before the dialog
  }
  DrawPage(v);
  CursorOntoLine(v);
}

void JumpBack(ViewerState& v) {
  FillPage(v, v.SavedTopLine);
  DrawPage(v);
  CursorOntoLine(v);
}

int RequestedLine(std::string_view typed, int total_lines) {
  // Read as BASIC's VAL reads a number: blanks ignored, a sign, digits and a
  // fraction; anything else ends it. A double holds any count of digits.
  size_t i = 0;
  auto skip_blanks = [&] {
    while (i < typed.size() && (typed[i] == ' ' || typed[i] == '\t')) ++i;
  };
  skip_blanks();
  bool negative = false;
  if (i < typed.size() && (typed[i] == '-' || typed[i] == '+')) negative = typed[i++] == '-';
  double value = 0, scale = 0;
  for (skip_blanks(); i < typed.size(); ++i, skip_blanks()) {
    char c = typed[i];
    if (c == '.' && scale == 0) {
      scale = 1;
    } else if (c >= '0' && c <= '9') {
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        scale /= 10;
        value += (c - '0') * scale;
      }
    } else {
      break;
    }
  }
  double n = platform::RoundHalfEven(negative ? -value : value);  // to the even neighbour, as CINT
  if (n > total_lines) n = total_lines;
  return n < 1 ? 1 : static_cast<int>(n);
}

}  // namespace velkv
