/*
 * Carries out a print command: layout, printer model, dialog, then the job if confirmed. Layout
 * and model are stored before the dialog opens because its texts show both.
 */
#include "VELKD/print_command.h"

#include <string>

#include "VELKD/print_dialog.h"
#include "VELKD/print_job.h"
#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "printer/printer.h"
#include "toolkit/window/window.h"

namespace velkd {

void ChoosePrinterModel(DocumentState& d) {
  const std::string text =
      platform::Sjis("  プリンター機種　　||　ＰＣ－ＰＲ －－－１　||　ＥＳＣ／Ｐ －－－２　");
  int r = toolkit::Alert(1, text, 10, 20, 17, 48, "1", "2", "");
  d.PrinterModel = r == 2 ? printer::kEscP : printer::kPcPr;
}

void PrintCommand(DocumentState& d, bool booklet) {
  d.Print.Layout = booklet ? -1 : 0;
  ChoosePrinterModel(d);
  if (PrintDialog(d)) PrintJob(d);
  // Also reached after a cancelled dialog, which has already closed its own window.
  toolkit::WindowClose(0);
  platform::console().Color(7, 0);
}

}  // namespace velkd
