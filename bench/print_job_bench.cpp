// A print job through the printer port to a host destination: a 4999-line
// booklet job sent byte by byte, to file: and to pdf: (velk-pdf renders it
// at the job's end, as for the programs).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/machine/printer_destination.h"
#include "printer/destinations/printer_destinations.h"
#include "tests/pdf_printer/job_streams.h"

namespace {

using pdf_printer::CommandSet;

void Print(benchmark::State& state, const char* form) {
  auto lines = pdf_test::NumberedLines(4999);
  for (std::string& l : lines) l += platform::Sjis(" The quick brown fox ─ 全角の文字列も少し");
  const std::string job = pdf_test::BookletJob(CommandSet::kPcPr, lines);
  std::string dir = (std::filesystem::temp_directory_path() / "velk-bench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return state.SkipWithError("no temporary directory");
  platform::Headless hl;
  platform::System m{&hl};
  std::string error, setting = std::string(form) + dir + "/job";
  m.printer.SetDestination(platform::MakePrinterDestination(setting, error));
  for (auto _ : state) {
    for (char c : job) m.printer.Send(static_cast<uint8_t>(c));
    error = m.printer.EndJob();
    if (!error.empty()) break;
    state.PauseTiming();  // each job into a fresh directory
    std::filesystem::remove_all(dir);
    std::filesystem::create_directory(dir);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
  if (!error.empty()) state.SkipWithError(error.c_str());
  state.counters["stream_bytes"] = static_cast<double>(job.size());
}

}  // namespace

BENCHMARK_CAPTURE(Print, File4999, "file:")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Print, Pdf4999, "pdf:")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
