// Where the printer port's bytes go: the interface the host destinations
// (printer/destinations: a file, a character device, the system's print
// spooler, a PDF) implement, and memory (tests and the headless machine).
// One print job is one Open, the job's bytes in order, and one Close; the
// printer port decides when a job starts and ends.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class PrinterDestination {
 public:
  virtual ~PrinterDestination() = default;
  // Whether a job could start now (the printer has paper and is on line).
  // Opens nothing and leaves no trace.
  virtual bool Ready() = 0;
  // Each of these returns "" when it went well, else what failed, in words
  // fit for the user. Close is called once for every Open, failed or not.
  virtual std::string Open() = 0;
  virtual std::string Write(std::string_view bytes) = 0;
  virtual std::string Close() = 0;
};

// Every job kept in memory. The switches stand for a printer that is off
// line, a device that goes away in the middle of a job, a failing spooler.
class MemoryPrinter : public PrinterDestination {
 public:
  bool ready = true;
  long fail_after = -1;           // writes fail once a job holds this many bytes
  std::string close_error;        // what Close reports
  std::vector<std::string> jobs;  // the closed jobs, in order
  std::string current;            // the bytes of the job still open
  bool open = false;

  // Every byte received, the closed jobs and the open one, in order.
  std::string All() const;

  bool Ready() override { return ready; }
  std::string Open() override;
  std::string Write(std::string_view bytes) override;
  std::string Close() override;
};

}  // namespace platform
