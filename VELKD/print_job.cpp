#include "VELKD/print_job.h"

#include <algorithm>
#include <string>

#include "VELKD/index.h"
#include "platform/dos/console.h"
#include "platform/keys.h"
#include "platform/sjis.h"
#include "platform/system.h"
#include "toolkit/window/window.h"

namespace velkd {

namespace {

using platform::Sjis;

void OpenPrintWindow(int handle, int col1, int col2) {
  toolkit::WindowOpen(handle, 12, col1, 18, col2, 1, 6, 1, 6, 4, 0, 0, 0, 0, 1, Sjis("プリント"));
}

void PrintAt(int row, int col, const char* utf8) {
  toolkit::WindowLocate(row, col);
  toolkit::WindowPrint(toolkit::kPrintCut, Sjis(utf8));
}

// Until the printer is ready: the set-up error window and a key. false when
// the user gave up with ESC.
bool WaitForPrinter() {
  while (printer::PrinterReady() != 1) {
    OpenPrintWindow(3, 5, 45);
    PrintAt(3, 2, "プリント設定エラー");
    PrintAt(5, 2, "プリンターに用紙を入れ設定してください");
    PrintAt(7, 2, "なにかキーを押してください");
    std::string key = platform::console().WaitKey();
    toolkit::WindowClose(3);
    if (key == platform::keys::kEsc) return false;
  }
  return true;
}

// The host printer failed during the job or at its end: what the system
// said, wrapped (a path can be long).
void ShowPrinterFailure(const std::string& why) {
  toolkit::Alert(2, Sjis("  プリント |プリンターに送れませんでした|") + Sjis(why), 9, 5, 15, 75, "", "", "");
}

int32_t RoundUpToPages(int32_t lines, int32_t page) {
  return lines % page == 0 ? lines : lines - lines % page + page;
}

}  // namespace

void SetPrintRange(DocumentState& d) {
  PrintChoices& p = d.Print;
  const int32_t page = d.LinesPerPage, last = RoundUpToPages(d.LineCount, page);
  if (p.RangeMode == 1) {
    p.First = 0, p.Last = last;
  } else if (p.RangeMode == -1) {
    int32_t start = std::max<int32_t>(p.StartPage, 1), end = std::min<int32_t>(p.EndPage, last / page);
    p.First = page * start - page, p.Last = page * end;
  }
}

void SendControl(PrintRun& run, const std::string& s) { printer::PrinterSendText(s, run.d.PrinterModel, run.map); }

void SendDisplayLine(PrintRun& run, int32_t line) {
  std::string text = printer::BlankToSpace(line >= 1 && line <= run.d.LineCount ? ReadDisplayLine(run.d, line) : "");
  if (run.d.PrinterModel == printer::kPcPr)
    printer::PrinterSendKanjiLine(text);
  else
    printer::PrinterSendText(text, run.d.PrinterModel, run.map);
}

bool KeepPrinting() {
  if (platform::console().Inkey() == platform::keys::kEsc) return false;
  return printer::PrinterFault().empty();
}

void PrintJob(DocumentState& d) {
  if (!WaitForPrinter()) return;
  OpenPrintWindow(2, 45, 70);
  PrintAt(3, 2, "プリント中");
  PrintAt(5, 2, "中止　ＥＳＣ");
  PrintRun run{d, {}, {}};
  printer::FillLineDrawMap(run.map);
  run.stops = printer::PrinterSetup(d.PrinterModel, d.LinesPerPage, run.map);
  SetPrintRange(d);
  if (d.Print.Layout != 0)
    PrintBooklet(run);
  else
    PrintSinglePages(run);
  std::string why = printer::PrinterEndJob();
  if (!why.empty()) ShowPrinterFailure(why);
}

}  // namespace velkd
