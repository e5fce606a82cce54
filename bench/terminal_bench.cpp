// The terminal back end's costs, as a user's terminal sees them:
// - bytes sent for a viewer-like first screen and for one PageDown, against
//   the bytes of the 21 changed rows drawn from nothing (the screen mirror on
//   a pseudo-terminal);
// - the same two figures for the real viewer (VELKV, started by the main
//   program's stand-in) under a pseudo-terminal;
// - CPU seconds of the idle viewer over 10 seconds;
// - the time to compose the cells of a viewer's Page Down, and to show it.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/terminal/curses_screen.h"
#include "platform/terminal/screen_mirror.h"
#include "platform/text/sjis.h"
#include "support/counting_pty.h"

namespace {

using platform::Sjis;
using platform::System;
using platform::terminal::ComposeScreen;
using platform::terminal::CursesScreen;
using platform::terminal::ScreenCells;

// The terminal side of a pseudo-terminal, counted in a thread.

std::string TextLine(int n) {
  std::string s = Sjis("第" + std::to_string(n) + "行 日本語の文章と ASCII の混ざった行です。");
  if (n % 3 == 0) s += " and some more words to fill the row";
  return s;
}

// A viewer-like screen: menu bar, status row, 21 text rows from first_line.
void DrawViewer(System& m, int first_line, bool frame_rows) {
  platform::Console& con = m.console();
  if (frame_rows) {
    con.Color(0, 7);
    con.Locate(1, 1);
    con.Print(Sjis("  F ﾌｧｲﾙ  S ﾊﾝｲ  Y ｼﾞｬﾝﾌﾟ  C ｺﾋﾟｰ  P ﾌﾟﾘﾝﾄ  M ﾏﾆｭｱﾙ  A ｿﾉﾀ          "));
    con.Color(7, 0);
    m.graphics.FillBox(0, 16, 639, 31, 1);
    con.Locate(2, 1);
    con.Print("    file: C:\\TEXT\\SAMPLE.TXT                    250 /    1");
  }
  con.Color(7, 0);
  for (int r = 0; r < 21; ++r) {
    std::string line = TextLine(first_line + r);
    line.resize(80, ' ');
    con.Locate(4 + r, 1);
    con.Print(line);
  }
}

void BM_MirrorFirstScreenAndPageDown(benchmark::State& state) {
  size_t first = 0, page = 0, rows21 = 0;
  for (auto _ : state) {
    platform::Headless headless;
    System m(&headless);
    ScreenCells cells;
    {
      support::CountingPty pty;
      CursesScreen screen;
      screen.Open(pty.slave(), pty.slave(), "xterm-256color");
      size_t start = pty.Settled();
      DrawViewer(m, 1, true);
      ComposeScreen(m, false, cells);
      screen.Draw(cells, 4, 1, true);
      first = pty.Settled() - start;
      DrawViewer(m, 22, false);
      ComposeScreen(m, false, cells);
      screen.Draw(cells, 4, 1, true);
      page = pty.Settled() - start - first;
      screen.Close();
    }
    {
      // The 21 rows of the new page alone, drawn on a blank terminal.
      platform::Headless h2;
      System m2(&h2);
      support::CountingPty pty;
      CursesScreen screen;
      screen.Open(pty.slave(), pty.slave(), "xterm-256color");
      size_t start = pty.Settled();
      DrawViewer(m2, 22, false);
      ComposeScreen(m2, false, cells);
      screen.Draw(cells, 4, 1, true);
      rows21 = pty.Settled() - start;
      screen.Close();
    }
  }
  state.counters["first_screen_bytes"] = static_cast<double>(first);
  state.counters["page_down_bytes"] = static_cast<double>(page);
  state.counters["rows21_fresh_bytes"] = static_cast<double>(rows21);
  std::printf(
      "mirror: first screen %zu bytes, PageDown %zu bytes, the 21 rows drawn fresh %zu bytes "
      "(%s)\n",
      first, page, rows21,
      page <= rows21 ? "PageDown within the 21 rows" : "PageDown OVER the 21 rows");
}
BENCHMARK(BM_MirrorFirstScreenAndPageDown)->Iterations(1)->Unit(benchmark::kMillisecond);

// The viewer's desktop (a filled plane, a band, a framed box of one-dot
// lines) with its first page over it.
void DrawDesktopAndViewer(System& m) {
  m.graphics.FillBox(1, 1, 639, 399, 3);
  m.graphics.FillBox(1, 16, 639, 32, 1);
  m.graphics.OutlineBox(200, 144, 440, 288, 5);
  DrawViewer(m, 1, true);
}

// Composing the terminal's cells for a Page Down of the viewer: its desktop
// (a filled plane, a band, a framed box of one-dot lines) under the text;
// the plane's strokes worked out each time (0) or kept while it is unchanged (1).
void BM_ComposeScreen(benchmark::State& state) {
  platform::Headless headless;
  System m(&headless);
  DrawDesktopAndViewer(m);
  platform::terminal::StrokeCache strokes;
  ScreenCells cells;
  for (auto _ : state) {
    ComposeScreen(m, false, cells, state.range(0) ? &strokes : nullptr);
    benchmark::DoNotOptimize(cells);
  }
}
BENCHMARK(BM_ComposeScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The viewer's next page drawn into the cells, outside the timing.
void DrawNextPage(benchmark::State& state, System& m, int& first) {
  state.PauseTiming();
  first = first % 1000 + 21;
  DrawViewer(m, first, false);
  state.ResumeTiming();
}

// The same Page Down through the back end's composer, which composes only the
// rows that changed (21 of 25 here) and keeps the glyphs of the characters.
void BM_ComposerPageDown(benchmark::State& state) {
  platform::Headless headless;
  System m(&headless);
  DrawDesktopAndViewer(m);
  platform::terminal::ScreenComposer composer;
  int first = 1;
  for (auto _ : state) {
    DrawNextPage(state, m, first);
    benchmark::DoNotOptimize(composer.Compose(m, false));
  }
}
BENCHMARK(BM_ComposerPageDown)->Unit(benchmark::kMicrosecond);

// One Page Down from the cells to the terminal: composing, handing the changed
// cells to the screen writer and its one write (the terminal side drained in
// a thread).
void BM_PresentPageDown(benchmark::State& state) {
  platform::Headless headless;
  System m(&headless);
  m.graphics.FillBox(1, 1, 639, 399, 3);
  support::CountingPty pty;
  CursesScreen screen;
  screen.Open(pty.slave(), pty.slave(), "xterm-256color");
  platform::terminal::ScreenComposer composer;
  DrawViewer(m, 1, true);
  int first = 1;
  for (auto _ : state) {
    DrawNextPage(state, m, first);
    screen.Draw(composer.Compose(m, false), 4, 1, true);
  }
  screen.Close();
}
BENCHMARK(BM_PresentPageDown)->Unit(benchmark::kMicrosecond);

// A program of the suite under a pseudo-terminal of 80 x 25.
class PtyProgram {
 public:
  PtyProgram(const std::string& program, const std::string& arg, const std::string& dir) {
    winsize ws{};
    ws.ws_row = 25, ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (chdir(dir.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      setenv("VELK_HOME", (dir + "/home").c_str(), 1);
      if (arg.empty())
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      else
        execl(program.c_str(), program.c_str(), arg.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PtyProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
  }
  // Reads until the program has been quiet for quiet_ms; bytes read.
  size_t Drain(int quiet_ms) {
    size_t n = 0;
    char buf[16384];
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, quiet_ms) <= 0) return n;
      ssize_t got = read(master_, buf, sizeof buf);
      if (got <= 0) return n;
      n += static_cast<size_t>(got);
    }
  }
  void Type(const std::string& bytes) { (void)!write(master_, bytes.data(), bytes.size()); }
  // CPU seconds (user + system) used so far, from /proc.
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), {});
    size_t close_paren = s.rfind(')');
    if (close_paren == std::string::npos) return 0;
    std::istringstream fields(s.substr(close_paren + 2));
    std::string f;
    double utime = 0, stime = 0;
    for (int i = 3; fields >> f; ++i) {
      if (i == 14) utime = std::stod(f);
      if (i == 15) {
        stime = std::stod(f);
        break;
      }
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  // Ends the program; its whole CPU time from the kernel's accounting.
  double End() {
    kill(pid_, SIGTERM);
    int status;
    rusage ru{};
    wait4(pid_, &status, 0, &ru);
    pid_ = -1;
    return static_cast<double>(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) +
           static_cast<double>(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
};

std::string ViewerDir() {
  auto dir =
      std::filesystem::temp_directory_path() / ("velk-term-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "home");
  std::ofstream out(dir / "TEST.TXT", std::ios::binary);
  for (int i = 1; i <= 400; ++i) out << TextLine(i) << "\r\n";
  return dir.string();
}

#ifdef VELK_BIN
void BM_ViewerFirstScreenAndPageDown(benchmark::State& state) {
  size_t first = 0, page = 0;
  std::string dir = ViewerDir();
  for (auto _ : state) {
    PtyProgram viewer(VELK_BIN, "TEST.TXT", dir);
    first = viewer.Drain(500);
    viewer.Type("\x1b[6~");
    page = viewer.Drain(500);
  }
  std::filesystem::remove_all(dir);
  state.counters["first_screen_bytes"] = static_cast<double>(first);
  state.counters["page_down_bytes"] = static_cast<double>(page);
  std::printf("viewer: first screen %zu bytes, one PageDown %zu bytes\n", first, page);
}
BENCHMARK(BM_ViewerFirstScreenAndPageDown)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

#if defined(VELK_BIN) || defined(TERM_PROBE)
void BM_IdleCpuOverTenSeconds(benchmark::State& state) {
  double idle = 0, total = 0;
  std::string dir = ViewerDir();
  for (auto _ : state) {
#ifdef VELK_BIN
    PtyProgram program(VELK_BIN, "TEST.TXT", dir);
#else
    PtyProgram program(TERM_PROBE, "", dir);
#endif
    program.Drain(1000);
    double before = program.CpuSeconds();
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until) program.Drain(200);
    idle = program.CpuSeconds() - before;
    total = program.End();
  }
  std::filesystem::remove_all(dir);
  state.counters["idle_cpu_seconds"] = idle;
  std::printf("idle %s: %.3f CPU seconds over 10 s (%.3f for the whole run)\n",
#ifdef VELK_BIN
              "viewer",
#else
              "probe",
#endif
              idle, total);
}
BENCHMARK(BM_IdleCpuOverTenSeconds)->Iterations(1)->Unit(benchmark::kSecond);
#endif

}  // namespace

BENCHMARK_MAIN();
