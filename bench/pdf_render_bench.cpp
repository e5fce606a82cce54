// Print to PDF: the time to render a 4999-line job of the viewer's normal and
// booklet layouts in both command sets, with the stream's and the PDF's size.
#include <benchmark/benchmark.h>

#include <string>

#include "printer/pdf/pdf_printer.h"
#include "tests/pdf_printer/job_streams.h"

namespace {

using pdf_printer::CommandSet;

void Render(benchmark::State& state, CommandSet set, bool booklet) {
  auto lines = pdf_test::NumberedLines(4999);
  for (std::string& l : lines) l += platform::Sjis(" The quick brown fox ─ 全角の文字列も少し");
  std::string job = booklet ? pdf_test::BookletJob(set, lines) : pdf_test::NormalJob(set, lines);
  std::string pdf;
  pdf_printer::RenderResult r;
  for (auto _ : state) {
    r = pdf_printer::RenderPdf(job, set, pdf);
    benchmark::DoNotOptimize(pdf.data());
  }
  if (!r.error.empty()) state.SkipWithError(r.error.c_str());
  state.counters["pages"] = r.pages;
  state.counters["stream_bytes"] = static_cast<double>(job.size());
  state.counters["pdf_bytes"] = static_cast<double>(pdf.size());
}

}  // namespace

BENCHMARK_CAPTURE(Render, PcPrNormal4999, CommandSet::kPcPr, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Render, EscPNormal4999, CommandSet::kEscP, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Render, PcPrBooklet4999, CommandSet::kPcPr, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Render, EscPBooklet4999, CommandSet::kEscP, true)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
