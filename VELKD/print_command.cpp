#include "VELKD/print_command.h"

#include "platform/dos/console.h"
#include "platform/sjis.h"
#include "platform/system.h"
#include "toolkit/window/window.h"

namespace velkd {

// The print jobs themselves are not part of this program yet: the command
// says so instead of doing nothing.
void PrintCommand(DocumentState& d, bool booklet) {
  d.Print.Layout = booklet ? -1 : 0;
  toolkit::Alert(1, platform::Sjis("  印刷はこの版ではまだできません"), 10, 20, 13, 60, "", "", "");
  platform::console().Color(7, 0);
}

}  // namespace velkd
