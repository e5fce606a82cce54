#include "VELKV/print_layout.h"

#include "VELKV/text_store.h"
#include "platform/dos/system.h"
#include "platform/text/keys.h"
#include "toolkit/qqmouse/qqmouse.h"

namespace velkv {

namespace {

constexpr int kPageLines = 55;

// Control strings, stops, footers and form feeds.
void Send(PrintRun& run, const std::string& s) {
  printer::PrinterSendText(s, run.model, run.v.LineDrawMap);
}

// A printed text: kanji mode for the whole line on PC-PR201 printers.
void SendText(PrintRun& run, const std::string& text) {
  if (run.model == printer::kPcPr)
    printer::PrinterSendKanjiLine(text);
  else
    printer::PrinterSendText(text, run.model, run.v.LineDrawMap);
}

// Line i of the range, or one blank for a column past its end.
void SendLine(PrintRun& run, int line) {
  SendText(run, line <= run.v.Range.RangeEndLine ? PrintableLine(run.v, line) : " ");
}

std::string PageNumber(int page) { return "-" + std::to_string(page) + "-"; }

const std::string kTab(printer::kTab), kLineEnd(printer::kLineEnd), kFormFeed(printer::kFormFeed);

}  // namespace

bool KeepPrinting() { return toolkit::KeepPrinting(); }

void PrintNormal(PrintRun& run) {
  const RangeState& r = run.v.Range;
  int n = 0;
  for (int i = r.RangeStartLine; i <= r.RangeEndLine; ++i) {
    if (!KeepPrinting()) return;
    ++n;
    Send(run, kTab);
    SendLine(run, i);
    Send(run, kLineEnd);
    if (n % kPageLines == 0) {
      Send(run, run.stops.FooterStops + kTab + PageNumber(n / kPageLines) + kLineEnd);
      Send(run, run.stops.BookletStops);
      Send(run, kFormFeed);
    }
  }
}

// Row by row: line i on the left and line i + 55 on the right; a sheet is
// always filled up with blank rows, and sheet k carries pages 2k - 1 and 2k.
void PrintBooklet(PrintRun& run) {
  const int end = run.v.Range.RangeEndLine;
  bool finished = false;
  for (int i = run.v.Range.RangeStartLine, n = 1;; ++i, ++n) {
    if (!KeepPrinting()) return;
    Send(run, kTab);
    SendLine(run, i);
    Send(run, kTab);
    SendLine(run, i + kPageLines);
    Send(run, kLineEnd);
    // (At or past, rather than at: a range given backwards still ends.)
    if (i >= end || i + kPageLines >= end) finished = true;
    if (n % kPageLines == 0) {
      int page = n / kPageLines;
      Send(run, run.stops.FooterStops + kTab + PageNumber(page) + kTab + PageNumber(page + 1) +
                    kLineEnd);
      Send(run, run.stops.BookletStops);
      Send(run, kFormFeed);
      if (finished) return;
      n += kPageLines;  // the right column has used those lines
      i += kPageLines;
    }
  }
}

}  // namespace velkv
