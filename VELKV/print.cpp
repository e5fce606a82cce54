#include "VELKV/print.h"

#include <string>

#include "VELKV/print_layout.h"
#include "platform/keys.h"
#include "platform/sjis.h"
#include "platform/system.h"
#include "printer/printer.h"
#include "toolkit/window/window.h"

namespace velkv {

namespace {

using platform::Sjis;

// A positive number as the dialog shows it: a blank where the sign goes.
std::string Signed(int n) { return (n < 0 ? "" : " ") + std::to_string(n); }

std::string DialogText(const ViewerState& v) {
  std::string t = Sjis("       印　刷 ||開始行　: ") + Signed(v.Range.RangeStartLine) + Sjis("|終了行　: ") +
                  Signed(v.Range.RangeEndLine) + Sjis("||プリント条件");
  t += Sjis(v.PrinterMode == 0 ? "|機種モード: 201PL" : "|機種モード: ESC/P");
  t += Sjis(v.BookletFlag == 0 ? "|用紙　　　: 10インチ連続 or B3縦" : "|用紙　　　: 15インチ連続 or B3横 |袋とじ印刷 ");
  return t;
}

void OpenPrintWindow(int handle, int col1, int col2) {
  toolkit::WindowOpen(handle, 12, col1, 18, col2, 1, 6, 1, 6, 4, 0, 0, 0, 0, 1, Sjis("プリント"));
}

void WriteAt(int row, int col, const char* utf8) {
  toolkit::WindowLocate(row, col);
  toolkit::WindowPrint(1, Sjis(utf8));
}

// Until the printer is ready: the set-up error window and a key. false when
// the user gave up with ESC.
bool WaitForPrinter() {
  while (printer::PrinterReady() != 1) {
    OpenPrintWindow(3, 5, 45);
    WriteAt(3, 2, "プリント設定エラー");
    WriteAt(5, 2, "プリンターに用紙を入れ設定してください");
    WriteAt(7, 2, "なにかキーを押してください");
    std::string key = platform::console().WaitKey();
    toolkit::WindowClose(3);
    if (key == platform::keys::kEsc) return false;
  }
  return true;
}

// The host printer failed during the run or at its end: what the system
// said, wrapped (a path can be long).
void ShowPrinterFailure(const std::string& why) {
  toolkit::Alert(2, Sjis("       印　刷 |プリンターに送れませんでした|") + Sjis(why), 9, 5, 15, 75, "", "", "");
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
  if (!WaitForPrinter()) return;
  toolkit::WindowClose(3);
  OpenPrintWindow(2, 45, 70);
  WriteAt(3, 2, "プリント中");
  WriteAt(5, 2, "中止　ＥＳＣ");
  printer::FillLineDrawMap(v.LineDrawMap);
  // Every command set but PC-PR201's is ESC/P, for the text too.
  PrintRun run{v, v.PrinterMode == 0 ? printer::kPcPr : printer::kEscP, {}};
  run.stops = printer::PrinterSetup(run.model, 55, v.LineDrawMap);
  printer::PrinterSendText(run.stops.BookletStops, run.model, v.LineDrawMap);
  if (v.BookletFlag == 0)
    PrintNormal(run);
  else
    PrintBooklet(run);
  std::string why = printer::PrinterEndJob();
  if (!why.empty()) ShowPrinterFailure(why);
}

}  // namespace velkv
