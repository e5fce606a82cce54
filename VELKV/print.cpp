/*
 * Confirms and runs the printing of the marked range. The dialog stores the layout in BookletFlag,
 * shows range and settings, and starts the job only on a nonzero answer. The job fills the
 * line-draw map, sets up the printer and passes one PrintRun to the chosen layout.
 */
#include "VELKV/print.h"

#include <string>

#include "VELKV/print_layout.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "printer/printer.h"
#include "toolkit/qqmouse/qqmouse.h"
#include "toolkit/window/window.h"

namespace velkv {

namespace {

using platform::Sjis;

// A positive number as the dialog shows it: a blank where the sign goes.
std::string Signed(int n) { return (n < 0 ? "" : " ") + std::to_string(n); }

std::string DialogText(const ViewerState& v) {
  std::string t = Sjis("       印　刷 ||開始行　: ") + Signed(v.Range.RangeStartLine) +
                  Sjis("|終了行　: ") + Signed(v.Range.RangeEndLine) + Sjis("||プリント条件");
  t += Sjis(v.PrinterMode == 0 ? "|機種モード: 201PL" : "|機種モード: ESC/P");
  t += Sjis(v.BookletFlag == 0 ? "|用紙　　　: 10インチ連続 or B3縦"
                               : "|用紙　　　: 15インチ連続 or B3横 |袋とじ印刷 ");
  return t;
}

}  // namespace

void ViewerPrintDialog(ViewerState& v, int booklet) {
  platform::Console& con = platform::console();
  if (v.Range.RangeActive == 0) {
    toolkit::Alert(1, Sjis("範囲の設定がしてありません"), 10, 10, 13, 40, "", "", "");
    toolkit::WindowClose(0);
    con.Color(7, 0);
    return;
  }
  // Set before the alert because DialogText reads it; a cancelled dialog keeps the new value.
  v.BookletFlag = booklet == 0 ? 0 : -1;
  if (toolkit::Alert(1, DialogText(v), 5, 5, 15, 40, "", "", "") == 0) {
    toolkit::WindowClose(1);
    con.Color(7, 0);
    return;
  }
  ViewerPrintJob(v);
  toolkit::WindowClose(0);
  con.Color(7, 0);
}

void ViewerPrintJob(ViewerState& v) {
  if (!toolkit::WaitForPrinter()) return;
  toolkit::ShowPrinting();
  printer::FillLineDrawMap(v.LineDrawMap);
  // Every command set but PC-PR201's is ESC/P, for the text too.
  PrintRun run{v, v.PrinterMode == 0 ? printer::kPcPr : printer::kEscP, {}};
  // The 55 equals kPageLines in print_layout.cpp, the row count after which a footer is sent.
  run.stops = printer::PrinterSetup(run.model, 55, v.LineDrawMap);
  // Both layouts start on these stops and send them again after each footer.
  printer::PrinterSendText(run.stops.BookletStops, run.model, v.LineDrawMap);
  if (v.BookletFlag == 0)
    PrintNormal(run);
  else
    PrintBooklet(run);
  toolkit::EndPrinting();
}

}  // namespace velkv
