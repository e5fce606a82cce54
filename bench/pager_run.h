// A pager (ours through velk, less, lv) run on an 80 x 25 pseudo-terminal:
// how long its first screen and its answers to keys take, what it does while
// idle, and its peak memory.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

class PagerRun {
 public:
  // argv[0] is looked up on PATH; env entries are "NAME=value".
  PagerRun(const std::vector<std::string>& argv, const std::vector<std::string>& env,
           const std::string& dir);
  ~PagerRun();
  PagerRun(const PagerRun&) = delete;
  PagerRun& operator=(const PagerRun&) = delete;

  // Milliseconds from the start to the last byte of the first screen (the
  // output then stays quiet for quiet_ms); bytes of it.
  double FirstScreen(int quiet_ms, size_t* bytes = nullptr);
  // Milliseconds from writing keys to the last byte of the answer.
  double Answer(const std::string& keys, int quiet_ms, size_t* bytes = nullptr);
  // Over seconds of no input: CPU ticks and wake-ups (voluntary context
  // switches) of the program.
  void Idle(double seconds, long& ticks, long& wakeups);
  // Peak resident memory of the program's image (VmHWM), KB.
  long PeakKb() const;

 private:
  // Reads until quiet_ms pass without output (the first byte is waited for
  // longer); the time of the last byte.
  double Drain(double since, int quiet_ms, size_t* bytes);
  pid_t pid_ = -1;
  int master_ = -1;
  double start_ = 0;
};

// Seconds of a monotonic clock.
double Now();
double Median(std::vector<double> v);

}  // namespace bench
