// Quitting: back to the program that started VELKD.
#include <string>

#include "VELKD/display.h"
#include "VELKD/menus.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "toolkit/qqmouse/qqmouse.h"

namespace velkd {

void QuitToCaller(DocumentState& d) {
  // Started without a program to return to (by the main program itself), it
  // returns to the main program rather than leaving the user with no way out.
  const std::string target = d.ReturnProgram.empty() ? "VELK.EXE" : d.ReturnProgram;
  int16_t ok = 0;
  toolkit::FileCheck(ok, target);
  if (ok) {
    platform::console().Color(7, 0);
    platform::console().Cls();
    platform::dos().Chain(target);
  }
  d.CursorTextRow = 1;
  ShowFirstPage(d);
  RedrawText(d);
  DrawScrollIndicator();
}

}  // namespace velkd
