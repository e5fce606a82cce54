// A job sent by the suite's own printer routines through the printer port to
// a pdf: destination: one PDF with the text, the line drawing and the page
// number where the routines put them.
#include <gtest/gtest.h>

#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/text/sjis.h"
#include "printer/destinations/printer_destinations.h"
#include "printer/printer.h"
#include "tests/pdf_printer/poppler.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(SuiteJob, PrinterRoutinesThroughThePortMakeOnePdf) {
  if (!pdf_test::HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  testsupport::TempDir dir;
  platform::Headless hl;
  platform::System m{&hl};
  platform::SystemScope bind{m};
  std::string error;
  m.printer.SetDestination(
      platform::MakePrinterDestination("pdf:" + (dir.path() / "job.pdf").string(), error));
  ASSERT_EQ(error, "");
  ASSERT_EQ(printer::PrinterReady(), 1);
  for (int16_t model : {printer::kPcPr, printer::kEscP}) {
    printer::LineDrawMap map;
    printer::FillLineDrawMap(map);
    printer::PrinterStops stops = printer::PrinterSetup(model, 55, map);
    printer::PrinterSendText(stops.BookletStops, model, map);
    // JIS line drawing, then the PC-9801's own (86A2 ─, 86A4 │).
    for (const std::string& line :
         {platform::Sjis("見出し ┌─┐"), "\x86\xA2\x86\xA2\x86\xA4" + platform::Sjis(" 罫線")}) {
      printer::PrinterSendText("\t", model, map);
      if (model == printer::kPcPr)
        printer::PrinterSendKanjiLine(printer::BlankToSpace(line));
      else
        printer::PrinterSendText(printer::BlankToSpace(line), model, map);
      printer::PrinterSendText("\r\n", model, map);
    }
    printer::PrinterSendText(stops.FooterStops + "\t" + platform::Sjis("―1―") + "\r\n\f", model,
                             map);
    ASSERT_EQ(printer::PrinterEndJob(), "");
  }
  for (const char* name : {"job.pdf", "job-1.pdf"}) {
    auto pages = pdf_test::PageLines((dir.path() / name).string());
    ASSERT_EQ(pages.size(), 1u) << name;
    EXPECT_EQ(pages[0], (std::vector<std::string>{"見出し ┌─┐", "──│ 罫線", "―1―"})) << name;
  }
}

}  // namespace
