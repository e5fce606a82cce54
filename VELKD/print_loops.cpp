// The two layouts of a print job: two pages side by side on a sheet to be
// folded, or one page a sheet. Only 55-line pages get page numbers and form
// feeds; 66-line pages run on back to back.
#include <string>

#include "VELKD/print_job.h"
#include "platform/text/sjis.h"

namespace velkd {

namespace {

const std::string kTab(printer::kTab), kLineEnd(printer::kLineEnd), kFormFeed(printer::kFormFeed);

// A page number between two dashes "―".
std::string PageNumber(const std::string& digits) {
  static const std::string dash = platform::Sjis("―");
  return dash + digits + dash;
}

bool ShortPages(const PrintRun& run) { return run.d.LinesPerPage == 55; }

}  // namespace

// Row by row: line L on the left and L + LinesPerPage on the right while that
// lies in the range; a full sheet gets the numbers of both its pages.
void PrintBooklet(PrintRun& run) {
  const int32_t page = run.d.LinesPerPage, last = run.d.Print.Last;
  const bool numbers = run.d.Print.PageNumbers == 1 && ShortPages(run);
  SendControl(run, run.stops.BookletStops);
  int32_t line = run.d.Print.First;
  for (int32_t n = 1;; ++n) {
    if (++line > last || !KeepPrinting()) return;
    SendControl(run, kTab);
    SendDisplayLine(run, line);
    if (line + page <= last) {
      SendControl(run, kTab);
      SendDisplayLine(run, line + page);
    }
    SendControl(run, kLineEnd);
    if (n < page) continue;
    if (numbers) {
      int32_t p = line / page;
      SendControl(run, run.stops.FooterStops + kTab + PageNumber(std::to_string(p)) + kTab +
                           PageNumber(std::to_string(p + 1)) + kLineEnd);
      if (line + page >= last) return;  // the last sheet
      SendControl(run, run.stops.BookletStops);
    }
    line += page;  // the right page's lines are done
    n = 0;
    if (ShortPages(run)) SendControl(run, kFormFeed);
  }
}

void PrintSinglePages(PrintRun& run) {
  const int32_t page = run.d.LinesPerPage, last = run.d.Print.Last;
  const bool numbers = run.d.Print.PageNumbers == 1 && ShortPages(run);
  SendControl(run, run.stops.BookletStops);
  for (int32_t line = run.d.Print.First + 1; line <= last; ++line) {
    if (!KeepPrinting()) return;
    SendControl(run, kTab);
    SendDisplayLine(run, line);
    SendControl(run, kLineEnd);
    if (line % page != 0) continue;
    if (numbers) {
      SendControl(run, run.stops.FooterStops + kTab +
                           PageNumber(" " + std::to_string(line / page)) + kLineEnd);
      SendControl(run, run.stops.BookletStops);
    }
    if (ShortPages(run)) SendControl(run, kFormFeed);
  }
}

}  // namespace velkd
