// The windows both viewers show around a print job.
#include <string>

#include "platform/dos/system.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"
#include "printer/printer.h"
#include "toolkit/qqmouse/qqmouse.h"
#include "toolkit/window/window.h"

namespace toolkit {

namespace {

using platform::Sjis;

void OpenPrintWindow(int handle, int col1, int col2) {
  WindowOpen(handle, 12, col1, 18, col2, 1, 6, 1, 6, 4, 0, 0, 0, 0, 1, Sjis("プリント"));
}

void WriteAt(int row, int col, const char* utf8) {
  WindowLocate(row, col);
  WindowPrint(kPrintCut, Sjis(utf8));
}

}  // namespace

bool WaitForPrinter() {
  // Each round opens the window, waits for a key and closes the window before looking at the key,
  // so neither way out leaves handle 3 open.
  while (printer::PrinterReady() != 1) {
    OpenPrintWindow(3, 5, 45);
    WriteAt(3, 2, "プリント設定エラー");
    WriteAt(5, 2, "プリンターに用紙を入れ設定してください");
    WindowLocate(6, 2);
    WindowPrint(kPrintCut, Sjis(printer::PrinterUnready()));
    WriteAt(7, 2, "なにかキーを押してください");
    std::string key = platform::console().WaitKey();
    WindowClose(3);
    if (key == platform::keys::kEsc) return false;
  }
  return true;
}

void ShowPrinting() {
  WindowClose(3);
  OpenPrintWindow(2, 45, 70);
  WriteAt(3, 2, "プリント中");
  WriteAt(5, 2, "中止　ＥＳＣ");
}

bool KeepPrinting() {
  for (;;) {
    // One key is read per pass and any key but Esc is dropped. Esc stops the job even when the
    // printer keeps up, but abandons output only while it is behind.
    if (platform::console().Inkey() == platform::keys::kEsc) {
      if (printer::PrinterBehind()) printer::PrinterAbandon();
      return false;
    }
    // Tested before the wait, so a printer that failed while behind ends the loop. The reason is
    // not shown here; the caller only gets false.
    if (!printer::PrinterFault().empty()) return false;
    if (!printer::PrinterBehind()) return true;
    printer::PrinterWait();
  }
}

void EndPrinting() {
  std::string why;
  // PrinterFinish is asked again after each wait until it returns true. Esc leaves before the
  // check of why, so a dropped job shows no failure alert.
  while (!printer::PrinterFinish(why)) {
    if (platform::console().Inkey() == platform::keys::kEsc) {
      printer::PrinterAbandon();
      return;
    }
    printer::PrinterWait();
  }
  if (!why.empty()) ShowPrinterFailure(why);
}

void ShowPrinterFailure(const std::string& why) {
  Alert(kPrintWrap, Sjis("  プリント |プリンターに送れませんでした|") + Sjis(why), 9, 5, 15, 75, "",
        "", "");
}

}  // namespace toolkit
