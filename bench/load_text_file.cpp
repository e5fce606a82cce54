// Indexing speed of the viewer's text store: a Shift-JIS file of 10000
// display lines and a 20 MB file. Prints time, host bytes read and read calls.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "VELKV/text_store.h"
#include "platform/dos/dos.h"
#include "platform/headless/headless.h"
#include "platform/system.h"

namespace {

std::string MakeFile(const std::string& name, size_t bytes, bool long_lines) {
  auto path = std::filesystem::temp_directory_path() / name;
  if (std::filesystem::exists(path) && std::filesystem::file_size(path) >= bytes) return path.string();
  std::ofstream out(path, std::ios::binary);
  // "日本語の行" in Shift-JIS, with ASCII around it.
  const std::string kanji = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x8d\x73";
  size_t written = 0;
  for (int i = 0; written < bytes; ++i) {
    std::string line = std::to_string(i) + ": " + kanji + " sample text";
    if (long_lines && i % 5 == 0)
      for (int k = 0; k < 6; ++k) line += kanji + " and more words to wrap";
    line += "\r\n";
    out << line;
    written += line.size();
  }
  return path.string();
}

void Load(benchmark::State& state, const std::string& host_path) {
  for (auto _ : state) {
    platform::Headless hl;
    platform::System m(&hl);
    platform::SystemScope bind(m);
    velkv::ViewerState v;
    v.FileName = m.dos().DosPath(host_path);
    LoadTextFile(v);
    benchmark::DoNotOptimize(v.TotalLines);
    state.counters["display_lines"] = v.TotalLines;
    state.counters["bytes_read"] = static_cast<double>(m.dos().BytesRead());
    state.counters["read_calls"] = static_cast<double>(m.dos().ReadCalls());
    m.dos().CloseAll();
  }
}

void BM_LoadTenThousandLines(benchmark::State& state) {
  // About 10000 display lines of mixed short and wrapping lines.
  Load(state, MakeFile("velk-bench-10000.txt", 560'000, true));
}
BENCHMARK(BM_LoadTenThousandLines)->Unit(benchmark::kMillisecond);

void BM_LoadTwentyMegabytes(benchmark::State& state) {
  Load(state, MakeFile("velk-bench-20mb.txt", 20u << 20, false));
}
BENCHMARK(BM_LoadTwentyMegabytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
