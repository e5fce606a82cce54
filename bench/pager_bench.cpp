// The viewer against the pagers a user would pick instead, side by side in
// one run on an 80 x 25 pseudo-terminal: `velk FILE`, less (LESSCHARSET=dos)
// and lv (-Is -Ou8) on a 10000-line and a 20 MB Shift-JIS file. Medians of
// interleaved rounds: first screen, a Page Down and a cursor key (key to the
// last byte of the answer), a menu opening (ours only), idle CPU ticks and
// wake-ups over 5 seconds, peak memory; then directory lookups (20000 long
// names of one stem against 20000 random names, and the bad inputs) and
// VELKD's first page of a 4999-line document against lv's first screen.
// A search for an absent string: ours (Ctrl+F) against less's and lv's "/".
// The first screen of the 20 MB text in UTF-8 (against lv -Iu8), the jump to
// the last line on it and on 1 GB of Shift-JIS, the manual's program start
// and the way back; at the end every speed goal, met or not.
// Needs less and lv (Debian packages "less" and "lv"); installs nothing.
//   pager_bench [--rounds N] [--first | --utf8] [--pin]   (the Shift-JIS
//   first screens alone, or the UTF-8 one; the programs on one processor and
//   this process on another, see bench::PinProcessors)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/pager_rows.h"
#include "bench/pager_run.h"
#include "platform/text/sjis.h"

namespace fs = std::filesystem;
using bench::GoalKind;
using bench::Goals;
using bench::kQuietMs;
using bench::Median;
using bench::Pager;
using bench::PagerRun;
using bench::Ratio;
using bench::Row;

namespace {

// A search may stay silent for longer than kQuietMs between its echo and its
// answer: its answer is the output after this much quiet.
constexpr int kSearchQuietMs = 1500;

bool OnPath(const char* program) {
  std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// Shift-JIS lines of mixed kanji and ASCII, each at most 78 bytes, CR LF.
std::string TextLines(size_t lines, size_t max_bytes) {
  static const char* const kWords[] = {"日本語の", "文章と",   " ASCII ",  "混ざった",
                                       "行です。", "テキスト", "ビューア", " speed ",
                                       "計測",     "漢字かな", "ｶﾀｶﾅ",     " 12345 "};
  std::mt19937 rng(16);
  std::string out;
  std::vector<std::string> words;
  for (const char* w : kWords) words.push_back(platform::Sjis(w));
  for (size_t n = 1; n <= lines && out.size() < max_bytes; ++n) {
    std::string line = platform::Sjis("第" + std::to_string(n) + "行 ");
    size_t want = 20 + rng() % 58;
    while (line.size() < want) {
      const std::string& w = words[rng() % words.size()];
      if (line.size() + w.size() > 78) break;
      line += w;
    }
    out += line + "\r\n";
  }
  return out;
}

void Write(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// As if made long ago (directory listings of a just-changed directory are
// not kept).
void Age(const fs::path& p) {
  timespec t[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
  utimensat(AT_FDCWD, p.c_str(), t, 0);
}

struct Figures {
  std::vector<double> first, page, down, menu, peak, search;
};

void RunOnce(const Pager& p, const std::string& file, const std::string& dir, bool menu,
             Figures& f) {
  std::vector<std::string> argv = p.argv;
  argv.push_back(file);
  PagerRun run(argv, p.env, dir);
  f.first.push_back(run.FirstScreen(kQuietMs));
  f.page.push_back(run.Answer("\x1b[6~", kQuietMs));
  f.down.push_back(run.Answer("\x1b[B", kQuietMs));
  if (menu) {
    f.menu.push_back(
        run.Answer("\x1b"
                   "f",
                   kQuietMs));  // Alt+F: the file menu
    run.Answer("\x1b", kQuietMs);
  }
  f.peak.push_back(static_cast<double>(run.PeakKb()));
  // A search for a string the file lacks, from Enter to the answer: ours
  // through Ctrl+F and the dialog (over the 10000 display lines it indexes),
  // less and lv through "/" (over the whole file). Measured after the peak
  // memory, which the search's reading would change.
  run.Answer(p.name == "velk" ? "\x06" : "/", kQuietMs);
  run.Answer("zqxjv", kQuietMs);
  f.search.push_back(run.Answer("\r", kSearchQuietMs));
}

double FirstScreenMs(const Pager& p, const std::string& file, const std::string& dir) {
  std::vector<std::string> argv = p.argv;
  argv.push_back(file);
  PagerRun run(argv, p.env, dir);
  return run.FirstScreen(kQuietMs);
}

// A directory of n files named by name(i), with the file to open among them.
std::string FillDirectory(const fs::path& dir, int n, const std::function<std::string(int)>& name) {
  fs::create_directories(dir);
  std::string target;
  for (int i = 0; i < n; ++i) {
    std::string f = name(i);
    int fd = open((dir / f).c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd >= 0) close(fd);
    if (i == n / 2) target = (dir / f).string();
  }
  Write(target, TextLines(30, 1 << 20));
  Age(dir);
  return target;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 15;
  bool utf8_only = false;   // --utf8: the UTF-8 first screen alone
  bool first_only = false;  // --first: the first screens of the Shift-JIS files alone
  bool pin = false;         // --pin: the programs on a processor of their own
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--utf8") == 0) utf8_only = true;
    if (std::strcmp(argv[i], "--first") == 0) first_only = true;
    if (std::strcmp(argv[i], "--pin") == 0) pin = true;
  }
  for (const char* peer : {"less", "lv"})
    if (!OnPath(peer)) {
      std::fprintf(stderr,
                   "pager_bench needs %s (Debian package \"%s\"); it installs nothing itself\n",
                   peer, peer);
      return 2;
    }
  char tmpl[] = "/tmp/pager-benchXXXXXX";
  if (!mkdtemp(tmpl)) return 1;
  const fs::path root = tmpl;
  const std::string home = "VELK_HOME=" + (root / "home").string();
  const std::vector<Pager> pagers = {{"velk", {VELK_BIN}, {home}},
                                     {"less", {"less"}, {"LESSCHARSET=dos"}},
                                     {"lv", {"lv", "-Is", "-Ou8"}, {}}};
  const std::vector<std::pair<std::string, fs::path>> files = {
      {"10000 lines", root / "lines10k.txt"}, {"20 MB", root / "big20m.txt"}};
  Write(files[0].second, TextLines(10000, 1u << 30));
  const std::string big20 = TextLines(1u << 30, 20u << 20);
  Write(files[1].second, big20);
  Age(root);
  FirstScreenMs(pagers[0], files[0].second, root);  // velk fills its suite directory once

  const std::string pinned = pin ? bench::PinProcessors() : "processors as the system picks";
  std::printf("pager_bench: %d rounds, medians, %s; columns: velk FILE, less, lv\n", rounds,
              pinned.c_str());
  Goals goals;
  if (first_only) {
    std::map<std::string, std::map<std::string, std::vector<double>>> ms;  // file -> pager
    for (int r = 0; r < rounds; ++r)
      for (auto& [label, path] : files)
        for (const Pager& p : pagers) ms[label][p.name].push_back(FirstScreenMs(p, path, root));
    for (auto& [label, path] : files) {
      std::printf("%s\n", label.c_str());
      Row("first screen", ms[label]["velk"], ms[label]["less"], ms[label]["lv"], "ms",
          "at most 1.3 x lv");
    }
    fs::remove_all(root);
    return 0;
  }
  if (utf8_only) {
    const fs::path utf8 = bench::WriteUtf8Copy(big20, root / "big20m-utf8.txt");
    Age(root);
    bench::Utf8FirstScreenRow(pagers[0], utf8, root, rounds, goals);
    goals.Print();
    fs::remove_all(root);
    return 0;
  }
  std::map<std::string, std::map<std::string, Figures>> fig;  // file -> pager -> figures
  for (int r = 0; r < rounds; ++r)
    for (auto& [label, path] : files)
      for (const Pager& p : pagers) RunOnce(p, path, root, p.name == "velk", fig[label][p.name]);
  for (auto& [label, path] : files) {
    auto& f = fig[label];
    std::printf("%s (%lld bytes)\n", label.c_str(), static_cast<long long>(fs::file_size(path)));
    Row("first screen", f["velk"].first, f["less"].first, f["lv"].first, "ms", "at most 1.3 x lv");
    Row("Page Down", f["velk"].page, f["less"].page, f["lv"].page, "ms", "at most 1.0 x lv");
    Row("cursor down", f["velk"].down, f["less"].down, f["lv"].down, "ms", "at most 1.0 x lv");
    Row("peak memory", f["velk"].peak, f["less"].peak, f["lv"].peak, "KB", "at most 1.25 x lv");
    Row("search, absent", f["velk"].search, f["less"].search, f["lv"].search, "ms");
    const double faster = std::min(Median(f["less"].search), Median(f["lv"].search));
    std::printf("  %-22s x%.2f of the faster peer (goal: at most 1.0)\n", "search ratio",
                Ratio(Median(f["velk"].search), faster));
    std::printf("  %-22s %9.2f ms (ours only)\n", "menu opening", Median(f["velk"].menu));
    auto of_lv = [&f](const std::vector<double> Figures::*v) {
      return Ratio(Median(f["velk"].*v), Median(f["lv"].*v));
    };
    goals.Add(GoalKind::kFirstScreen, "first screen, " + label, of_lv(&Figures::first), 1.3,
              "x lv");
    goals.Add(GoalKind::kPageDown, "Page Down, " + label, of_lv(&Figures::page), 1.0, "x lv");
    goals.Add(GoalKind::kCursorDown, "cursor down, " + label, of_lv(&Figures::down), 1.0, "x lv");
    goals.Add(GoalKind::kPeakMemory, "peak memory, " + label, of_lv(&Figures::peak), 1.25, "x lv");
  }

  const fs::path utf8 = bench::WriteUtf8Copy(big20, root / "big20m-utf8.txt");
  Age(root);
  bench::Utf8FirstScreenRow(pagers[0], utf8, root, rounds, goals);
  fs::remove(utf8);

  // 1 GB: the 20 MB text 50 times over.
  std::vector<bench::LabelledFile> jumps = {{"20 MB", files[1].second}};
  const fs::path gb = root / "big1g.txt";
  if (bench::WriteRepeated(big20, 50, gb)) jumps.push_back({"1 GB", gb});
  Age(root);
  bench::EndJumpRows(pagers[0], jumps, root, rounds);
  fs::remove(gb);

  bench::SuiteStartRows(pagers[0], files[0].second, root, rounds, goals);

  std::printf("idle 5 s on the 10000-line file: CPU ticks / wake-ups\n");
  for (const Pager& p : pagers) {
    std::vector<std::string> a = p.argv;
    a.push_back(files[0].second);
    PagerRun run(a, p.env, root);
    run.FirstScreen(kQuietMs);
    long ticks = 0, wakeups = 0;
    run.Idle(5.0, ticks, wakeups);
    std::printf("  %-6s %ld ticks, %ld wake-ups\n", p.name.c_str(), ticks, wakeups);
    if (p.name == "velk") {
      goals.Add(GoalKind::kIdle, "idle 5 s, CPU ticks", static_cast<double>(ticks), 0, "ticks");
      goals.Add(GoalKind::kIdle, "idle 5 s, wake-ups", static_cast<double>(wakeups), 0, "wake-ups");
    }
  }

  std::printf("directory lookups, first screen of a file among them (velk, less)\n");
  std::mt19937 rng(7);
  auto random_name = [&rng](int i) {
    std::string s;
    for (int k = 0; k < 24; ++k) s += static_cast<char>('a' + rng() % 26);
    return s + std::to_string(i) + ".txt";
  };
  auto stem_name = [](int i) {
    return "measurement results of the long run " + std::to_string(i) + ".txt";
  };
  const std::string stem = FillDirectory(root / "stem", 20000, stem_name);
  const std::string random = FillDirectory(root / "random", 20000, random_name);
  std::vector<double> t_stem, t_random, l_stem;
  for (int r = 0; r < rounds; ++r) {
    t_stem.push_back(FirstScreenMs(pagers[0], stem, root));
    t_random.push_back(FirstScreenMs(pagers[0], random, root));
    l_stem.push_back(FirstScreenMs(pagers[1], stem, root));
  }
  double s = Median(t_stem), rnd = Median(t_random);
  std::printf(
      "  20000 names of one stem %8.2f ms, 20000 random names %8.2f ms (x%.2f), less %8.2f ms\n", s,
      rnd, Ratio(s, rnd), Median(l_stem));
  goals.Add(GoalKind::kNames, "20000 names of one stem", bench::Measured(s), 50, "ms");
  goals.Add(GoalKind::kNames, "20000 names of one stem, against random names", Ratio(s, rnd), 2,
            "x random");

  std::printf("bad input, velk's first screen\n");
  const std::string big =
      FillDirectory(root / "many", 100000, [](int i) { return "entry" + std::to_string(i); });
  std::printf("  %-34s %8.2f ms\n", "a directory of 100000 entries",
              FirstScreenMs(pagers[0], big, root));
  const std::string cased = FillDirectory(root / "cased", 1024, [](int i) {
    std::string n = "readmefile";
    for (int b = 0; b < 10; ++b)
      if (i >> b & 1) n[b] = static_cast<char>(n[b] - 32);
    return n + ".txt";
  });
  std::printf("  %-34s %8.2f ms\n", "1024 names differing only in case",
              FirstScreenMs(pagers[0], cased, root));
  fs::path deep = root / "deep";
  for (int i = 0; i < 50; ++i) deep /= "level number " + std::to_string(i);
  fs::create_directories(deep);
  Write(deep / "deep.txt", TextLines(30, 1 << 20));
  std::printf("  %-34s %8.2f ms\n", "a path of 50 levels",
              FirstScreenMs(pagers[0], (deep / "deep.txt").string(), root));
  std::string wide;
  for (int i = 0; i < 10000; ++i) wide += std::string(81, static_cast<char>('a' + i % 26)) + "\r\n";
  Write(root / "wide.txt", wide);
  std::printf("  %-34s %8.2f ms\n", "10000 lines of exactly 81 bytes",
              FirstScreenMs(pagers[0], (root / "wide.txt").string(), root));

  // VELKD shows the suite directory's VELK.DOC; a user's own file stays there.
  fs::path doc_home = root / "dochome";
  fs::create_directories(doc_home);
  Write(doc_home / "VELK.DOC", TextLines(4999, 1u << 30));
  Age(doc_home);
  Pager velkd{"velkd", {VELK_BIN, "start", "VELKD.EXE"}, {"VELK_HOME=" + doc_home.string()}};
  std::vector<double> d, l;
  for (int r = 0; r < rounds; ++r) {
    PagerRun run(velkd.argv, velkd.env, root);
    d.push_back(run.FirstScreen(kQuietMs));
    l.push_back(FirstScreenMs(pagers[2], (doc_home / "VELK.DOC").string(), root));
  }
  std::printf("VELKD's first page of a 4999-line document %8.2f ms, lv %8.2f ms (x%.2f)\n",
              Median(d), Median(l), Ratio(Median(d), Median(l)));
  goals.Add(GoalKind::kDocumentPage, "VELKD's first page", Ratio(Median(d), Median(l)), 1.3,
            "x lv");
  goals.Print();
  fs::remove_all(root);
  return 0;
}
