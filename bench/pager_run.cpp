#include "bench/pager_run.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bench {

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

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
  start_ = Now();
  pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    execvp(args[0], args.data());
    _exit(127);
  }
}

PagerRun::~PagerRun() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
}

double PagerRun::Drain(double since, int quiet_ms, size_t* bytes) {
  double last = since;
  size_t n = 0;
  char buf[65536];
  for (int wait = 10000;; wait = quiet_ms) {  // the first byte may take long
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, wait) <= 0) break;
    ssize_t got = read(master_, buf, sizeof buf);
    if (got <= 0) break;
    n += static_cast<size_t>(got);
    last = Now();
  }
  if (bytes) *bytes = n;
  return (last - since) * 1000;
}

double PagerRun::FirstScreen(int quiet_ms, size_t* bytes) { return Drain(start_, quiet_ms, bytes); }

double PagerRun::Answer(const std::string& keys, int quiet_ms, size_t* bytes) {
  double t = Now();
  if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return -1;
  return Drain(t, quiet_ms, bytes);
}

namespace {

long Ticks(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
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
  for (std::string line; std::getline(f, line);)
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  return -1;
}

}  // namespace

void PagerRun::Idle(double seconds, long& ticks, long& wakeups) {
  long t0 = Ticks(pid_), w0 = StatusField(pid_, "voluntary_ctxt_switches");
  char buf[4096];
  for (double end = Now() + seconds, left; (left = end - Now()) > 0;) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left * 1000) + 1) > 0 && read(master_, buf, sizeof buf) <= 0)
      break;
  }
  ticks = Ticks(pid_) - t0;
  wakeups = StatusField(pid_, "voluntary_ctxt_switches") - w0;
}

long PagerRun::PeakKb() const { return StatusField(pid_, "VmHWM"); }

}  // namespace bench
