// VELKD's display-line index on a document of 4999 display lines: the time to
// the first page (the first pass only) and to the last page (the whole
// index), from opening the document on a ready machine. Prints time, host
// bytes read and read calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "VELKD/display.h"
#include "VELKD/document_state.h"
#include "VELKD/index.h"
#include "VELKD/jumps.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_services.h"
#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "toolkit/toolkit.h"
#include "toolkit/window/window.h"

namespace {

// The document's directory, of its own (drive D), so that finding its DOS
// name lists only it, not a busy temporary directory.
std::filesystem::path DocumentDirectory() {
  auto dir = std::filesystem::temp_directory_path() / "velk-bench-doc";
  std::filesystem::create_directories(dir);
  setenv("VELK_DRIVE_D", dir.c_str(), 1);
  return dir;
}

std::string MakeDocument() {
  auto path = DocumentDirectory() / "velk-bench-4999.doc";
  std::ofstream out(path, std::ios::binary);
  // "日本語の行" in Shift-JIS, a tab, and ASCII around them.
  const std::string kanji = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x8d\x73";
  for (int i = 1; i <= velkd::kMaxDisplayLines; ++i)
    out << "  " << i << ". " << kanji << "\tmanual text " << kanji << kanji << "\r\n";
  return path.string();
}

const std::string& Document() {
  static const std::string path = MakeDocument();
  return path;
}

// Shows the document's first page, or its last one, on a fresh machine.
void Show(benchmark::State& state, bool last_page) {
  const std::string& host_path = Document();
  for (auto _ : state) {
    platform::Headless hl;
    platform::System m(&hl);
    platform::SystemScope bind(m);
    toolkit::Toolkit tk;
    toolkit::ToolkitScope bindToolkit(tk);
    toolkit::WindowInit();
    velkd::DocumentState d;
    d.DocumentName = m.dos().DosPath(host_path);
    auto t0 = std::chrono::steady_clock::now();
    velkd::IndexDocument(d, d.DocumentName);
    velkd::ShowFirstPage(d);
    if (last_page) velkd::LastLine(d);
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    benchmark::DoNotOptimize(d.LineCount);
    state.counters["display_lines"] = d.LineCount;
    state.counters["bytes_read"] =
        static_cast<double>(platform::DosInternals::ChannelsOf(m.dos()).BytesRead());
    state.counters["read_calls"] =
        static_cast<double>(platform::DosInternals::ChannelsOf(m.dos()).ReadCalls());
    m.dos().CloseAll();
  }
}

void BM_FirstPageOf4999Lines(benchmark::State& state) { Show(state, false); }
BENCHMARK(BM_FirstPageOf4999Lines)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LastPageOf4999Lines(benchmark::State& state) { Show(state, true); }
BENCHMARK(BM_LastPageOf4999Lines)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
