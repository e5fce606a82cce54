// The line-number dialog "行入力" and the jump it asks for.
#include <algorithm>

#include "VELKD/display.h"
#include "VELKD/index.h"
#include "VELKD/jumps.h"
#include "VELKD/number.h"
#include "platform/text/sjis.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"

namespace velkd {

namespace {

// Runs the dialog until Enter (true) or Escape (false); the field's text is
// left in d.LineNumberText on Enter.
bool AskLineNumber(DocumentState& d) {
  toolkit::WindowOpen(1, 10, 30, 14, 55, 0, 7, 0, 7, 6, 0, 0, 0, 0, 1, platform::Sjis("行入力"));
  toolkit::WindowLocate(1, 3);
  toolkit::WindowPrint(toolkit::kPrintCut, platform::Sjis("ジャンプする行の入力"));
  toolkit::EditFieldOpen(1, d.LineNumberText, 3, 10, 0, 5, 6, 7);
  for (;;) {
    toolkit::WindowDo(0, 1);
    int e = toolkit::WindowEvent(0);
    if (e == toolkit::kEventEscape) return false;
    if (e == toolkit::kEventEnter) {
      d.LineNumberText = toolkit::EditFieldGet(1);
      return true;
    }
  }
}

}  // namespace

void LineNumberJump(DocumentState& d) {
  d.JumpBack = {d.TopLine, d.CursorTextRow};
  toolkit::MenuOff();
  if (AskLineNumber(d)) {
    int32_t n = ReadLineNumber(d.LineNumberText);
    if (n > d.LineCount) IndexRest(d);
    if (n >= 1 && n <= d.LineCount - 21) {
      d.TopLine = static_cast<int16_t>(n);
      RefillRows(d, d.TopLine);
    } else if (n < d.LineCount) {
      d.TopLine = static_cast<int16_t>(std::max(1, d.LineCount - 21));
      RefillRows(d, d.TopLine);
    }
    toolkit::WindowClose(0);
    RedrawText(d);
  } else {
    toolkit::WindowClose(0);
  }
  toolkit::MenuOn();
}

}  // namespace velkd
