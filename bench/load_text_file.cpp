// Indexing speed of the viewer's text store: a file of 10000 display lines
// and a 20 MB file, each in Shift-JIS, UTF-8 and EUC-JP (the same text, CR LF
// line ends). Prints time, host bytes read and read calls for each, then the
// figures of the three forms side by side with their ratio to Shift-JIS, and
// LoadTextFile beside a plain buffered scan of the same host file (64 KB
// reads, memchr for the line ends, display lines counted as the store counts
// them, as far as the store reads) with the ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "VELKV/text_store.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_services.h"
#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/text/sjis.h"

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

// The files' directory, of their own in the temporary directory, so that
// finding a file's DOS name lists only them (a busy temporary directory
// changes all the time and would be listed at every open).
std::filesystem::path FileDirectory() {
  auto dir = std::filesystem::temp_directory_path() / "velk-bench-text";
  std::filesystem::create_directories(dir);
  return dir;
}

// The file of one form, written once and kept.
std::string MakeFile(const std::string& name, size_t bytes, bool long_lines,
                     const std::string& form) {
  auto path = FileDirectory() / (name + "." + form + ".txt");
  if (std::filesystem::exists(path)) return path.string();
  std::string text = SjisText(bytes, long_lines);
  if (form == "utf-8") text = Encoded("UTF-8", text);
  if (form == "euc-jp") text = Encoded("EUC-JP-MS", text);
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

// LoadTextFile alone: the machine is made, and the file's directory listed,
// before the clock runs (one load ahead of the timed ones).
void Load(benchmark::State& state, const std::string& host_path) {
  platform::Headless hl;
  platform::System m(&hl);
  platform::SystemScope bind(m);
  velkv::ViewerState v;
  v.FileName = m.dos().DosPath(host_path);
  LoadTextFile(v);
  for (auto _ : state) {
    m.dos().Close(velkv::kFileChannel);
    uint64_t calls = platform::DosInternals::ChannelsOf(m.dos()).ReadCalls(),
             bytes = platform::DosInternals::ChannelsOf(m.dos()).BytesRead();
    auto t0 = std::chrono::steady_clock::now();
    LoadTextFile(v);
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    benchmark::DoNotOptimize(v.TotalLines);
    state.counters["display_lines"] = v.TotalLines;
    state.counters["bytes_read"] =
        static_cast<double>(platform::DosInternals::ChannelsOf(m.dos()).BytesRead() - bytes);
    state.counters["read_calls"] =
        static_cast<double>(platform::DosInternals::ChannelsOf(m.dos()).ReadCalls() - calls);
  }
  m.dos().CloseAll();
}

// Where a display line without a line end in its first 81 bytes ends: at
// byte 80, or 79 when a two-byte character starts at byte 80 and the file
// goes on. The walk over the characters starts behind the last byte before
// byte 80 that is no lead byte, since a character always ends there.
size_t WrapStep(const char* p, size_t rest) {
  const size_t row = velkv::kRowBytes;
  auto lead = [p](size_t i) { return platform::IsLeadByte(static_cast<unsigned char>(p[i])); };
  size_t i = row - 1;
  while (i > 0 && lead(i - 1)) --i;
  while (i < row - 1) i += lead(i) ? 2 : 1;
  return i == row - 1 && lead(row - 1) && rest > row ? row - 1 : row;
}

// The display lines of a plain scan: the host file read in 64 KB blocks,
// each line end found with memchr; a line longer than a row wraps at byte 80
// (79 when a two-byte character would straddle it), at most 10000 lines.
int PlainScan(const std::string& host_path, uint64_t& bytes_read) {
  int fd = open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  std::string buf(64 * 1024, '\0');
  size_t have = 0;  // bytes in buf from its start
  bool file_end = false;
  int lines = 1;
  bytes_read = 0;
  size_t at = 0;  // start of the current display line in buf
  while (lines < velkv::kMaxLines) {
    if (!file_end && have - at < velkv::kBlockBytes + 1) {
      std::memmove(buf.data(), buf.data() + at, have - at);
      have -= at;
      at = 0;
      ssize_t n = read(fd, buf.data() + have, buf.size() - have);
      if (n <= 0)
        file_end = true;
      else
        have += static_cast<size_t>(n), bytes_read += static_cast<uint64_t>(n);
      continue;
    }
    const char* p = buf.data() + at;
    size_t rest = have - at;
    if (rest == 0) break;
    size_t reach = std::min<size_t>(rest, velkv::kBlockBytes);
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', reach));
    const char* lf =
        static_cast<const char*>(std::memchr(p, '\n', cr ? static_cast<size_t>(cr - p) : reach));
    const char* end = lf ? lf : cr;
    size_t step;
    if (end) {
      step = static_cast<size_t>(end - p) + 1;
      if (*end == '\r' && step < rest && p[step] == '\n') ++step;
    } else if (rest < static_cast<size_t>(velkv::kRowBytes)) {
      break;
    } else {
      step = WrapStep(p, rest);
    }
    at += step;
    ++lines;
  }
  close(fd);
  return lines;
}

void Scan(benchmark::State& state, const std::string& host_path) {
  for (auto _ : state) {
    uint64_t bytes = 0;
    auto t0 = std::chrono::steady_clock::now();
    int lines = PlainScan(host_path, bytes);
    auto t1 = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    benchmark::DoNotOptimize(lines);
    state.counters["display_lines"] = lines;
    state.counters["bytes_read"] = static_cast<double>(bytes);
  }
}

// Collects each run's time beside the usual console output.
class SideBySide : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;  // by benchmark name: the median of repetitions, else the run
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration || r.aggregate_name == "median")
        ms[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double At(const std::string& name) const {
    auto it = ms.find(name);
    return it == ms.end() ? 0.0 : it->second;
  }
  void Summary() const {
    const char* const files[] = {"TenThousandLines", "TwentyMegabytes"};
    std::printf("\nFirst screen (LoadTextFile), ms, and the ratio to Shift-JIS:\n");
    std::printf("%-8s %22s %22s\n", "form", "10000 display lines", "20 MB");
    for (const char* form : kForms) {
      std::printf("%-8s", form);
      for (const char* file : files) {
        double base = At(std::string(file) + "/sjis"), t = At(std::string(file) + "/" + form);
        std::printf(" %13.3f (%5.2fx)", t, base > 0 ? t / base : 0.0);
      }
      std::printf("\n");
    }
    std::printf(
        "\nLoadTextFile against a plain buffered scan of the same host file, ms (goal: at most "
        "1.5x):\n");
    std::printf("%-8s %-20s %10s %10s %8s\n", "form", "file", "load", "scan", "ratio");
    for (const char* form : kForms) {
      for (const char* file : files) {
        double t = At(std::string(file) + "/" + form),
               scan = At(std::string("Scan/") + file + "/" + form);
        std::printf("%-8s %-20s %10.3f %10.3f %7.2fx\n", form, file, t, scan,
                    scan > 0 ? t / scan : 0.0);
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Drive D is the files' directory.
  setenv("VELK_DRIVE_D", FileDirectory().c_str(), 1);
  for (const char* form : kForms) {
    // About 10000 display lines of mixed short and wrapping lines.
    const std::string ten = MakeFile("velk-bench-10000", 560'000, true, form);
    const std::string twenty = MakeFile("velk-bench-20mb", 20u << 20, false, form);
    auto add = [](const std::string& name, auto&& run) {
      benchmark::RegisterBenchmark(name.c_str(), run)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    };
    add(std::string("TenThousandLines/") + form, [ten](benchmark::State& s) { Load(s, ten); });
    add(std::string("TwentyMegabytes/") + form, [twenty](benchmark::State& s) { Load(s, twenty); });
    add(std::string("Scan/TenThousandLines/") + form, [ten](benchmark::State& s) { Scan(s, ten); });
    add(std::string("Scan/TwentyMegabytes/") + form,
        [twenty](benchmark::State& s) { Scan(s, twenty); });
  }
  benchmark::Initialize(&argc, argv);
  SideBySide reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Summary();
  benchmark::Shutdown();
  return 0;
}
