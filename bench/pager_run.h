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
  static constexpr int kFirstByteMs = 10000;
  // argv[0] is looked up on PATH; env entries are "NAME=value".
  PagerRun(const std::vector<std::string>& argv, const std::vector<std::string>& env,
           const std::string& dir);
  ~PagerRun();
  PagerRun(const PagerRun&) = delete;
  PagerRun& operator=(const PagerRun&) = delete;

  // Milliseconds from the start to the last byte of the first screen (the
  // output then stays quiet for quiet_ms); bytes of it.
  double FirstScreen(int quiet_ms, size_t* bytes = nullptr);
  // Milliseconds from writing keys to the last byte of the answer, whose
  // first byte is waited for first_ms (a jump over a large file takes long).
  double Answer(const std::string& keys, int quiet_ms, size_t* bytes = nullptr,
                int first_ms = kFirstByteMs);
  // As Answer, for an answer that may fall silent before its end: it ends with
  // the first quiet_ms without output after the text end has come (waited for
  // first_ms from the keys; -1 when it never comes).
  double AnswerUntil(const std::string& keys, const std::string& end, int quiet_ms, int first_ms,
                     size_t* bytes = nullptr);
  // Over seconds of no input: CPU ticks and wake-ups (voluntary context
  // switches) of the program.
  void Idle(double seconds, long& ticks, long& wakeups);
  // Peak resident memory of the program's image (VmHWM), KB.
  long PeakKb() const;

 private:
  // Reads until quiet_ms pass without output once end has come (the first
  // byte when end is empty), which is waited for first_ms; the time of the
  // last byte, -1 when end never came.
  double Drain(double since, int first_ms, int quiet_ms, const std::string& end, size_t* bytes);
  // Answers the device-attributes queries in the program's output as a
  // VT220-class terminal does (the program waits for the answer before a
  // program start).
  void AnswerQueries(const char* out, size_t n);
  pid_t pid_ = -1;
  int master_ = -1;
  double start_ = 0;
  std::string tail_;  // the last bytes of output, for a query split over reads
};

// Keeps this process on one processor and every program run after it on
// another, the same two all along (the two that have served the fewest
// interrupts), where the machine lets it have two: no run is moved between
// processors, and none lands on one that serves a device (such a one ran
// every pager a third slower here). Says which, or why not.
std::string PinProcessors();

// Seconds of a monotonic clock.
double Now();
double Median(std::vector<double> v);

}  // namespace bench
