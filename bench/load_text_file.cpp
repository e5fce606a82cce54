// Indexing speed of the viewer's text store: a file of 10000 display lines
// and a 20 MB file, each in Shift-JIS, UTF-8 and EUC-JP (the same text, CR LF
// line ends). Prints time, host bytes read and read calls for each, then the
// figures of the three forms side by side with their ratio to Shift-JIS.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "VELKV/text_store.h"
#include "platform/dos/dos.h"
#include "platform/headless/headless.h"
#include "platform/system.h"

namespace {

const char* const kForms[] = {"sjis", "utf-8", "euc-jp"};

// The Shift-JIS text in another form (an iconv name).
std::string Encoded(const char* to, const std::string& sjis) {
  iconv_t cd = iconv_open(to, "CP932");
  std::string out(sjis.size() * 2, '\0');
  char* src = const_cast<char*>(sjis.data());
  size_t src_left = sjis.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  out.resize(out.size() - dst_left);
  return out;
}

// The Shift-JIS text of about `bytes` bytes: numbered lines, every fifth a
// long one that wraps when long_lines.
std::string SjisText(size_t bytes, bool long_lines) {
  // "日本語の行" in Shift-JIS, with ASCII around it.
  const std::string kanji = "\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x8d\x73";
  std::string text;
  for (int i = 0; text.size() < bytes; ++i) {
    std::string line = std::to_string(i) + ": " + kanji + " sample text";
    if (long_lines && i % 5 == 0)
      for (int k = 0; k < 6; ++k) line += kanji + " and more words to wrap";
    text += line + "\r\n";
  }
  return text;
}

// The file of one form, written once and kept in the temporary directory.
std::string MakeFile(const std::string& name, size_t bytes, bool long_lines, const std::string& form) {
  auto path = std::filesystem::temp_directory_path() / (name + "." + form + ".txt");
  if (std::filesystem::exists(path)) return path.string();
  std::string text = SjisText(bytes, long_lines);
  if (form == "utf-8") text = Encoded("UTF-8", text);
  if (form == "euc-jp") text = Encoded("EUC-JP-MS", text);
  std::ofstream(path, std::ios::binary) << text;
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

// Collects each run's time beside the usual console output.
class SideBySide : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;  // by benchmark name: the median of repetitions, else the run
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        ms[r.run_name.str()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Summary() const {
    std::printf("\nFirst screen (LoadTextFile), ms, and the ratio to Shift-JIS:\n");
    std::printf("%-8s %22s %22s\n", "form", "10000 display lines", "20 MB");
    for (const char* form : kForms) {
      std::printf("%-8s", form);
      for (const char* file : {"TenThousandLines", "TwentyMegabytes"}) {
        auto at = [&](const char* f) {
          auto it = ms.find(std::string(file) + "/" + f);
          return it == ms.end() ? 0.0 : it->second;
        };
        double base = at("sjis"), t = at(form);
        std::printf(" %13.2f (%5.2fx)", t, base > 0 ? t / base : 0.0);
      }
      std::printf("\n");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  for (const char* form : kForms) {
    benchmark::RegisterBenchmark((std::string("TenThousandLines/") + form).c_str(), [form](benchmark::State& s) {
      // About 10000 display lines of mixed short and wrapping lines.
      Load(s, MakeFile("velk-bench-10000", 560'000, true, form));
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("TwentyMegabytes/") + form).c_str(), [form](benchmark::State& s) {
      Load(s, MakeFile("velk-bench-20mb", 20u << 20, false, form));
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  SideBySide reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Summary();
  benchmark::Shutdown();
  return 0;
}
