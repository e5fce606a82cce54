// Quitting: back to the program that started VELKD.
#include "VELKD/display.h"
#include "VELKD/menus.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "toolkit/qqmouse/qqmouse.h"

namespace velkd {

void QuitToCaller(DocumentState& d) {
  int16_t ok = 0;
  toolkit::FileCheck(ok, d.ReturnProgram);
  if (ok) {
    platform::console().Color(7, 0);
    platform::console().Cls();
    platform::dos().Chain(d.ReturnProgram);
  }
  d.CursorTextRow = 1;
  ShowFirstPage(d);
  RedrawText(d);
  DrawScrollIndicator();
}

}  // namespace velkd
