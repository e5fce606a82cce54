/*
 * Runs pagers in a pseudo-terminal, prints the median times, and collects some of them as goals to
 * be judged at the end. Each round starts a fresh PagerRun, sends keys, and hands the time and
 * byte count to a Timed, which leaves out rounds without an answer. Median turns an empty list
 * into 0, Ratio and Measured turn that 0 into NAN, and NAN fails the limit test, so a missing
 * figure can't count as met. Goals judges nothing until Print, which has to come after the
 * measuring.
 */
#include "bench/pager_rows.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "bench/pager_run.h"
#include "platform/text/sjis.h"

namespace fs = std::filesystem;

namespace bench {

namespace {

// A jump to the end of 1 GB may read all of it before its first byte.
constexpr int kLongFirstByteMs = 120000;

// An answer that never came is left out and counted.
struct Timed {
  std::vector<double> ms;
  int missing = 0;
  // Both tests are needed. A silent program gives 0 ms with 0 bytes, while a failed key write
  // gives -1 and leaves the caller's byte count as it was, perhaps from an earlier answer.
  void Add(double t, size_t bytes) {
    if (bytes > 0 && t >= 0)
      ms.push_back(t);
    else
      ++missing;
  }
};

void NoteMissing(const char* what, const Timed& t) {
  if (t.missing) std::printf("  (%s: no answer in %d rounds, left out)\n", what, t.missing);
}

}  // namespace

// A median of 0 stands for no samples and must not reach the division: 30 against 20 gives 1.5, 30
// against 0 gives NAN instead of infinity.
double Ratio(double ours, double theirs) { return ours > 0 && theirs > 0 ? ours / theirs : NAN; }

// Without this, a median of 0 from an empty list would pass a limit of 3 ms as a very fast start.
double Measured(double ms) { return ms > 0 ? ms : NAN; }

void Row(const char* what, const std::vector<double>& ours, const std::vector<double>& less,
         const std::vector<double>& lv, const char* unit, const char* goal) {
  double o = Median(ours), a = Median(less), b = Median(lv);
  std::printf("  %-22s %9.2f %9.2f %9.2f %s   x%.2f of lv, x%.2f of less", what, o, a, b, unit,
              Ratio(o, b), Ratio(o, a));
  // With no goal the chosen format has no %s, and printf ignores the spare null argument.
  std::printf(goal ? " (goal: %s)\n" : "\n", goal);
}

void Goals::Add(GoalKind kind, std::string what, double value, double limit, std::string unit) {
  goals_.push_back({kind, std::move(what), value, limit, std::move(unit)});
}

void Goals::Print() const {
  // Print is const, so it sorts a copy; the stable sort keeps goals of one kind in the order they
  // were added.
  std::vector<Goal> sorted = goals_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Goal& a, const Goal& b) { return a.kind < b.kind; });
  int met = 0;
  std::printf("goals: measured, limit\n");
  for (const Goal& g : sorted) {
    const bool ok = g.value <= g.limit;  // false for a missing figure
    met += ok;
    std::printf("  %-44s %9.2f %-10s <= %7.2f  %s\n", g.what.c_str(), g.value, g.unit.c_str(),
                g.limit,
                ok                    ? "met"
                : std::isnan(g.value) ? "not measured"
                                      : "not met");
  }
  std::printf("  %d of %zu goals met\n", met, goals_.size());
}

// Drops a CR only when an LF follows, so a lone CR or one at the very end stays: "a\r\nb\r"
// becomes "a\nb\r".
fs::path WriteUtf8Copy(const std::string& sjis, const fs::path& to) {
  const std::string utf8 = platform::Utf8(sjis);
  std::string lf;
  lf.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i)
    if (!(utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')) lf += utf8[i];
  int fd = open(to.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  if (fd >= 0) {
    for (size_t done = 0; done < lf.size();) {
      ssize_t n = write(fd, lf.data() + done, lf.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    close(fd);
  }
  return to;
}

bool WriteRepeated(const std::string& block, int times, const fs::path& to) {
  const uintmax_t want = static_cast<uintmax_t>(block.size()) * static_cast<uintmax_t>(times);
  std::error_code ec;
  // The target needs an existing directory part: a bare file name has an empty parent, so the
  // query fails and the file is refused. A 1,000,000-byte block written 1000 times needs 2 GB
  // available.
  const fs::space_info room = fs::space(to.parent_path(), ec);
  // Room for the file and as much again for everyone else on the disk.
  if (ec || room.available < 2 * want) {
    std::printf("(no room for a %ju-byte file in %s: its rows are left out)\n", want,
                to.parent_path().c_str());
    return false;
  }
  int fd = open(to.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  bool ok = fd >= 0;
  for (int i = 0; ok && i < times; ++i)
    for (size_t done = 0; ok && done < block.size();) {
      ssize_t n = write(fd, block.data() + done, block.size() - done);
      ok = n > 0;
      if (ok) done += static_cast<size_t>(n);
    }
  // close can report an error that the writes didn't show, so it counts towards success too.
  if (fd >= 0 && close(fd) != 0) ok = false;
  if (!ok) {
    std::printf("(writing %s failed: its rows are left out)\n", to.c_str());
    fs::remove(to, ec);
  }
  return ok;
}

// Runs the pagers in turn within each round, so that a slow spell of the machine is shared between
// them. Times are keyed by pager name, so velk must not be named less or lv.
void Utf8FirstScreenRow(const Pager& velk, const fs::path& file, const std::string& dir, int rounds,
                        Goals& goals) {
  const std::vector<Pager> pagers = {
      velk, {"less", {"less"}, {"LESSCHARSET=utf-8"}}, {"lv", {"lv", "-Iu8", "-Ou8"}, {}}};
  std::map<std::string, Timed> t;
  for (int r = 0; r < rounds; ++r)
    for (const Pager& p : pagers) {
      std::vector<std::string> argv = p.argv;
      argv.push_back(file);
      // The destructor kills the program at the end of each pass, so two pagers never compete for
      // the processor.
      PagerRun run(argv, p.env, dir);
      size_t bytes = 0;
      double ms = run.FirstScreen(kQuietMs, &bytes);
      t[p.name].Add(ms, bytes);
    }
  std::printf("UTF-8 20 MB, LF (%ju bytes); columns: velk, less (utf-8), lv -Iu8 -Ou8\n",
              static_cast<uintmax_t>(fs::file_size(file)));
  Row("first screen", t[velk.name].ms, t["less"].ms, t["lv"].ms, "ms", "at most 1.5 x lv");
  for (const Pager& p : pagers) NoteMissing(p.name.c_str(), t[p.name]);
  goals.Add(GoalKind::kUtf8FirstScreen, "first screen, UTF-8 20 MB",
            Ratio(Median(t[velk.name].ms), Median(t["lv"].ms)), 1.5, "x lv -Iu8");
}

void EndJumpRows(const Pager& velk, const std::vector<LabelledFile>& files, const std::string& dir,
                 int rounds) {
  const std::vector<Pager> pagers = {
      velk, {"less", {"less"}, {"LESSCHARSET=dos"}}, {"lv", {"lv", "-Is", "-Ou8"}, {}}};
  std::map<std::string, std::map<std::string, Timed>> t;  // file -> pager -> times
  for (int r = 0; r < rounds; ++r)
    for (const auto& [label, path] : files)
      for (const Pager& p : pagers) {
        std::vector<std::string> argv = p.argv;
        argv.push_back(path);
        PagerRun run(argv, p.env, dir);
        // The first screen must be drained before a key is sent, or its remaining bytes would be
        // counted as the answer.
        run.FirstScreen(kQuietMs);
        // Ours: Alt+Y opens "Y ｼﾞｬﾝﾌﾟ", its "S: 最終行" is timed from the S.
        // less and lv fall silent while they read (lv after "Just a moment...",
        // less before "Calculating line numbers..."): their answer ends with
        // the "(END)" prompt.
        const bool ours = p.name == velk.name;
        if (ours) run.Answer("\x1by", kQuietMs);
        size_t bytes = 0;
        // With an empty end text the first byte already counts as the end, and 150 ms of silence
        // closes the answer. With "(END)", silence before the prompt is waited through, for up to
        // 120 s from the key.
        double ms = run.AnswerUntil(ours ? "s" : "G", ours ? "" : "(END)", kQuietMs,
                                    kLongFirstByteMs, &bytes);
        t[label][p.name].Add(ms, bytes);
      }
  std::printf(
      "end jump, from the key to the last byte; ours Alt+Y then S (\"S: 最終行\", timed from "
      "the S), less and lv G\n"
      "  (ours goes to display line 10000, the last it indexes; less and lv to the file's end)\n");
  for (const auto& [label, path] : files) {
    auto& f = t[label];
    std::printf("%s Shift-JIS (%ju bytes)\n", label.c_str(),
                static_cast<uintmax_t>(fs::file_size(path)));
    Row("end jump", f[velk.name].ms, f["less"].ms, f["lv"].ms, "ms");
    for (const Pager& p : pagers) NoteMissing(p.name.c_str(), f[p.name]);
  }
}

// Each round is one session of four key steps, each relying on the menu or program opened by the
// step before. The two Alt keys are drained untimed, which keeps drawing the menus out of the
// figures.
void SuiteStartRows(const Pager& velk, const fs::path& file, const std::string& dir, int rounds,
                    Goals& goals) {
  Timed to_velkd, to_velkv;
  std::vector<double> page_bytes, screen_bytes;
  for (int r = 0; r < rounds; ++r) {
    std::vector<std::string> argv = velk.argv;
    argv.push_back(file);
    PagerRun run(argv, velk.env, dir);
    run.FirstScreen(kQuietMs);
    run.Answer("\x1bm", kQuietMs);  // Alt+M: "M ﾏﾆｭｱﾙ"
    size_t bytes = 0;
    double ms = run.Answer("m", kQuietMs, &bytes);  // "M: マニュアル": VELKD starts
    to_velkd.Add(ms, bytes);
    page_bytes.push_back(static_cast<double>(bytes));
    // The literal is split because a is a hex digit: joined, \x1ba would be read as a single
    // escape too large for a char. The m in \x1bm needs no split.
    run.Answer(
        "\x1b"
        "a",
        kQuietMs);                           // Alt+A: VELKD's "A ﾒﾆｭｰ"
    ms = run.Answer("q", kQuietMs, &bytes);  // "Q 終了": VELKV starts again
    to_velkv.Add(ms, bytes);
    screen_bytes.push_back(static_cast<double>(bytes));
  }
  std::printf("program starts inside the suite (velk FILE on the 10000-line file)\n");
  std::printf("  %-48s %8.2f ms, %6.0f bytes (goal: at most 3 ms)\n",
              "VELKV to VELKD's first page, Alt+M then M (from M)", Median(to_velkd.ms),
              Median(page_bytes));
  std::printf("  %-48s %8.2f ms, %6.0f bytes (goal: at most 3 ms)\n",
              "VELKD back to VELKV's screen, Alt+A then Q (from Q)", Median(to_velkv.ms),
              Median(screen_bytes));
  NoteMissing("VELKD", to_velkd);
  NoteMissing("VELKV", to_velkv);
  goals.Add(GoalKind::kSuiteStart, "start VELKV -> VELKD (manual)", Measured(Median(to_velkd.ms)),
            3, "ms");
  goals.Add(GoalKind::kSuiteStart, "start VELKD -> VELKV (quit)", Measured(Median(to_velkv.ms)), 3,
            "ms");
}

}  // namespace bench
