// Where the printer port's bytes go: the interface the host destinations
// (printer/destinations: a file, a character device, the system's print
// spooler, a PDF) implement, and memory (tests and the headless machine).
// One print job is one Open, the job's bytes in order, and one Close; the
// printer port decides when a job starts and ends. Nothing here waits: a
// destination that takes nothing now says so, and the port comes back.
#pragma once
#include <poll.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PrinterDestination {
 public:
  // What Close and Finish return while the job's end still runs (a program
  // that spools or renders it).
  static constexpr std::string_view kEnding = "\x01(the job is still ending)";

  virtual ~PrinterDestination() = default;
  // "" when a job could start now (the printer has paper and is on line),
  // else why not in one short line. Opens nothing and leaves no trace.
  virtual std::string Unready() = 0;
  bool Ready() { return Unready().empty(); }
  // Each of these returns "" when it went well, else what failed, in words
  // fit for the user. Close is called once for every Open, failed or not.
  virtual std::string Open() = 0;
  // Takes what it can of bytes now, without waiting (taken: how many).
  virtual std::string Write(std::string_view bytes, size_t& taken) = 0;
  // Ends the job. When that runs a program, Close starts it and returns
  // kEnding; Finish is then asked, again without waiting, until it returns
  // something else.
  virtual std::string Close() = 0;
  virtual std::string Finish() { return ""; }
  // Esc while the job waits for the destination or its end runs: whatever
  // still runs is stopped, and the job ends with what was taken (a spooler
  // or PDF job that did not finish is dropped). Instead of Close.
  virtual void Cancel() { Close(); }
  // What to wait on while Write takes nothing or the end runs; fd -1: no
  // such thing (the port then waits a moment).
  virtual pollfd WaitOn() const { return {-1, 0, 0}; }
};

// Close, then Finish until the job's end is over, waiting on WaitOn.
std::string CloseAndWait(PrinterDestination& d);
// Write, waiting on WaitOn until every byte is taken or it fails.
std::string WriteAndWait(PrinterDestination& d, std::string_view bytes);

// Every job kept in memory. The switches stand for a printer that is off
// line, a device that goes away in the middle of a job, one that stops
// taking bytes, a failing spooler.
class MemoryPrinter : public PrinterDestination {
 public:
  bool ready = true;
  long fail_after = -1;           // writes fail once a job holds this many bytes
  long stall_after = -1;          // writes take nothing once a job holds this many
  std::string close_error;        // what Close reports
  std::vector<std::string> jobs;  // the closed jobs, in order
  std::string current;            // the bytes of the job still open
  bool open = false;
  bool cancelled = false;  // the last job ended with Cancel

  // Every byte received, the closed jobs and the open one, in order.
  std::string All() const;

  std::string Unready() override { return ready ? "" : "the printer is off line"; }
  std::string Open() override;
  std::string Write(std::string_view bytes, size_t& taken) override;
  std::string Close() override;
  void Cancel() override;
  // Always ready to be asked again: a stall here is a test's, and the test
  // should not wait for it.
  pollfd WaitOn() const override;
  ~MemoryPrinter() override;

 private:
  mutable int wake_fd_ = -1;
};

}  // namespace platform
