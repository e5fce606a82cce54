/*
 * Starts a program on a pseudo-terminal, sends it keys, times its output, and reads its CPU use
 * and memory from /proc. The constructor forks the child and gets its start time over a pipe;
 * FirstScreen and AnswerUntil then measure through Drain, whose silence rule decides when an
 * answer is over. Drain and Idle pass what they read to AnswerQueries, which replies in the
 * terminal's place. PinProcessors affects only programs started after it, so it belongs before the
 * first run.
 */
#include "bench/pager_run.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace bench {

double Now() {
  using namespace std::chrono;
  // On Linux steady_clock is one clock for all processes, so a time taken in the child can be
  // compared with one taken here.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {

int g_program_cpu = -1;  // where the programs run, once pinned

// Interrupts each processor has taken, by number (from /proc/interrupts;
// empty when it cannot be read). A processor that serves a device's
// interrupts runs everything else slower.
std::vector<long long> InterruptsByProcessor() {
  std::ifstream f("/proc/interrupts");
  std::string line;
  // Maps a table column to its processor number, as the header may skip some: with CPU0 and CPU2
  // the second column is added to counts[2], and counts[1] stays 0.
  std::vector<int> column_cpu;
  if (std::getline(f, line)) {
    std::istringstream head(line);
    for (std::string name; head >> name;)
      if (name.rfind("CPU", 0) == 0) column_cpu.push_back(std::atoi(name.c_str() + 3));
  }
  std::vector<long long> counts;
  for (int cpu : column_cpu) counts.resize(std::max<size_t>(counts.size(), cpu + 1u), 0);
  while (std::getline(f, line)) {
    std::istringstream in(line);
    std::string label;
    in >> label;
    long long n;
    for (size_t col = 0; col < column_cpu.size() && in >> n; ++col)
      counts[static_cast<size_t>(column_cpu[col])] += n;
  }
  return counts;
}

}  // namespace

std::string PinProcessors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) != 0) return "not pinned: no processor set";
  // The two processors that have taken the fewest interrupts.
  const std::vector<long long> irqs = InterruptsByProcessor();
  std::vector<int> cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  if (cpus.size() < 2) return "not pinned: one processor";
  auto load = [&irqs](int cpu) {
    return static_cast<size_t>(cpu) < irqs.size() ? irqs[static_cast<size_t>(cpu)] : 0;
  };
  std::stable_sort(cpus.begin(), cpus.end(), [&](int a, int b) { return load(a) < load(b); });
  CPU_ZERO(&set);
  // The programs get the quietest processor and this process the next: counts of 900, 10 and 40 on
  // processors 0, 1 and 2 put them on 1 and 2.
  CPU_SET(cpus[1], &set);
  if (sched_setaffinity(0, sizeof set, &set) != 0) return "not pinned: the processor set is fixed";
  // Set only once pinning has worked. A child inherits this process's own processor, so the
  // constructor has to move it to this one.
  g_program_cpu = cpus[0];
  return "pinned: the programs on processor " + std::to_string(cpus[0]) + ", this process on " +
         std::to_string(cpus[1]);
}

// Takes a copy because it sorts. An empty list gives 0, and {10, 1, 3, 2} gives 2.5, the mean of
// the middle two.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

PagerRun::PagerRun(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& dir) {
  winsize ws{};
  ws.ws_row = 25, ws.ws_col = 80;
  // Everything the child needs is made before the fork.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The clock starts in the child just before the program is run, so that
  // the fork (slower the more memory this process holds) is no one's time.
  int clock_pipe[2];
  if (pipe2(clock_pipe, O_CLOEXEC) != 0) return;
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    if (g_program_cpu >= 0) {
      cpu_set_t set;
      CPU_ZERO(&set);
      CPU_SET(g_program_cpu, &set);
      sched_setaffinity(0, sizeof set, &set);
    }
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    // putenv keeps the pointer, which stays valid until exec replaces the image. These come after
    // TERM and LANG, so an entry can override either.
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    double now = Now();
    if (write(clock_pipe[1], &now, sizeof now) != sizeof now) _exit(127);
    execvp(args[0], args.data());
    _exit(127);
  }
  // With this copy of the write end left open, the read below would never see end of file if the
  // child died before sending its time.
  close(clock_pipe[1]);
  if (pid_ < 0 || read(clock_pipe[0], &start_, sizeof start_) != sizeof start_) start_ = Now();
  close(clock_pipe[0]);
}

PagerRun::~PagerRun() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

// A tail of three bytes is enough, since the longer query has four. With ESC [ 0 in the tail and c
// in the next read, the joined text matches and ends past the tail, so it is answered then.
void PagerRun::AnswerQueries(const char* out, size_t n) {
  static const char kReply[] = "\x1b[?62;22c";
  std::string seen = tail_ + std::string(out, n);
  for (const char* query : {"\x1b[c", "\x1b[0c"})
    for (size_t at = seen.find(query); at != std::string::npos; at = seen.find(query, at + 1))
      // A query wholly in the tail was answered by the read before.
      if (at + std::strlen(query) > tail_.size() &&
          write(master_, kReply, sizeof kReply - 1) != sizeof kReply - 1)
        return;
  tail_ = seen.substr(seen.size() - std::min<size_t>(seen.size(), 3));
}

// Until the end has come, the wait is what is left to the deadline; after that each read starts a
// new wait of quiet_ms. The closing silence isn't counted: output 20 and 50 ms after since, then
// quiet, gives 50. No output with an empty end gives 0.
double PagerRun::Drain(double since, int first_ms, int quiet_ms, const std::string& end,
                       size_t* bytes) {
  const double deadline = Now() + first_ms / 1000.0;
  double last = since;
  size_t n = 0;
  bool ended = false;
  std::string answer;  // what came, while end is looked for
  char buf[65536];
  for (;;) {
    int wait = ended ? quiet_ms : static_cast<int>((deadline - Now()) * 1000) + 1;
    pollfd p{master_, POLLIN, 0};
    if (wait <= 0 || poll(&p, 1, wait) <= 0) break;
    ssize_t got = read(master_, buf, sizeof buf);
    if (got <= 0) break;
    AnswerQueries(buf, static_cast<size_t>(got));
    n += static_cast<size_t>(got);
    last = Now();
    // Output is kept across reads so that an end text split between two of them is found.
    if (!ended && !end.empty()) answer.append(buf, static_cast<size_t>(got));
    ended = ended || end.empty() || answer.find(end) != std::string::npos;
  }
  if (bytes) *bytes = n;
  if (!ended && !end.empty()) return -1;
  return (last - since) * 1000;
}

double PagerRun::FirstScreen(int quiet_ms, size_t* bytes) {
  return Drain(start_, kFirstByteMs, quiet_ms, "", bytes);
}

double PagerRun::Answer(const std::string& keys, int quiet_ms, size_t* bytes, int first_ms) {
  return AnswerUntil(keys, "", quiet_ms, first_ms, bytes);
}

// Earlier output must have been drained, or it counts as the answer. When the keys can't be
// written the result is -1 and *bytes is not touched.
double PagerRun::AnswerUntil(const std::string& keys, const std::string& end, int quiet_ms,
                             int first_ms, size_t* bytes) {
  double t = Now();
  if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return -1;
  return Drain(t, first_ms, quiet_ms, end, bytes);
}

namespace {

long Ticks(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The program name sits in parentheses and may itself hold spaces or parentheses, so fields are
  // counted from the last one. Two characters on is the state; fields 14 and 15 are user and
  // system time.
  size_t close_paren = s.rfind(')');
  if (close_paren == std::string::npos) return -1;
  std::istringstream in(s.substr(close_paren + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; in >> field; ++i) {  // field 3 is the state
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) {
      stime = std::atol(field.c_str());
      break;
    }
  }
  return utime + stime;
}

long StatusField(pid_t pid, const std::string& name) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/status");
  // Matching at the start of the line keeps voluntary_ctxt_switches from picking up the
  // nonvoluntary line; atol stops before a unit such as kB.
  for (std::string line; std::getline(f, line);)
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  return -1;
}

}  // namespace

// Output is still read and queries answered, so the program can't stall on a full terminal. The
// results are differences between readings before and after the span.
void PagerRun::Idle(double seconds, long& ticks, long& wakeups) {
  long t0 = Ticks(pid_), w0 = StatusField(pid_, "voluntary_ctxt_switches");
  char buf[4096];
  for (double end = Now() + seconds, left; (left = end - Now()) > 0;) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
    ssize_t got = read(master_, buf, sizeof buf);
    if (got <= 0) break;
    AnswerQueries(buf, static_cast<size_t>(got));
  }
  ticks = Ticks(pid_) - t0;
  wakeups = StatusField(pid_, "voluntary_ctxt_switches") - w0;
}

long PagerRun::PeakKb() const { return StatusField(pid_, "VmHWM"); }

}  // namespace bench
