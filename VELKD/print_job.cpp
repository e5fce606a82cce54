/*
 * Runs one print job from the printer wait to the closing call. PrintJob builds a PrintRun that
 * the layout loops share; they send their text back through SendControl and SendDisplayLine, which
 * pass the model and the line-draw map to the printer code. The map is filled before PrinterSetup,
 * which takes it, and the range is set before either loop reads it.
 */
#include "VELKD/print_job.h"

#include <algorithm>
#include <string>

#include "VELKD/index.h"
#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/text/keys.h"
#include "toolkit/qqmouse/qqmouse.h"

namespace velkd {

namespace {

int32_t RoundUpToPages(int32_t lines, int32_t page) {
  // With 55-line pages, 120 lines become 120 - 10 + 55 = 165; page must not be 0.
  return lines % page == 0 ? lines : lines - lines % page + page;
}

}  // namespace

void SetPrintRange(DocumentState& d) {
  PrintChoices& p = d.Print;
  const int32_t page = d.LinesPerPage, last = RoundUpToPages(d.LineCount, page);
  if (p.RangeMode == 1) {
    p.First = 0, p.Last = last;
  } else if (p.RangeMode == -1) {
    int32_t start = std::max<int32_t>(p.StartPage, 1),
            end = std::min<int32_t>(p.EndPage, last / page);
    p.First = page * start - page, p.Last = page * end;
  }
}

void SendControl(PrintRun& run, const std::string& s) {
  printer::PrinterSendText(s, run.d.PrinterModel, run.map);
}

void SendDisplayLine(PrintRun& run, int32_t line) {
  std::string text = printer::BlankToSpace(
      line >= 1 && line <= run.d.LineCount ? ReadDisplayLine(run.d, line) : "");
  if (run.d.PrinterModel == printer::kPcPr)
    printer::PrinterSendKanjiLine(text);
  else
    printer::PrinterSendText(text, run.d.PrinterModel, run.map);
}

bool KeepPrinting() { return toolkit::KeepPrinting(); }

void PrintJob(DocumentState& d) {
  if (!toolkit::WaitForPrinter()) return;
  toolkit::ShowPrinting();
  PrintRun run{d, {}, {}};
  printer::FillLineDrawMap(run.map);
  run.stops = printer::PrinterSetup(d.PrinterModel, d.LinesPerPage, run.map);
  SetPrintRange(d);
  if (d.Print.Layout != 0)
    PrintBooklet(run);
  else
    PrintSinglePages(run);
  toolkit::EndPrinting();
}

}  // namespace velkd
