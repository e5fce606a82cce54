// The system's print spooler as a printer: each job is collected in a private
// temporary file and handed to the lp client as one raw job when it ends.
// lp runs directly (no shell), with no terminal: its messages are read back.
// Nothing waits for it: the program goes on reading keys, and Esc stops it.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/settings.h"
#include "printer/destinations/host_destinations.h"

namespace platform::printing {

namespace {

constexpr const char* kClient = "lp";
constexpr const char* kStatus = "lpstat";
// How long the scheduler is given to answer whether it runs.
constexpr int kStatusWaitMs = 2000;

// The scheduler's own answer to whether it runs; "" when it does or when
// there is no lpstat to ask.
std::string SchedulerDown() {
  std::string lpstat = FindOnPath(kStatus);
  if (lpstat.empty()) return "";
  std::string said;
  std::string e = RunBriefly(lpstat, {kStatus, "-r"}, kStatusWaitMs, said);
  if (said.find("not running") != std::string::npos) return "the print scheduler is not running";
  if (e.find("did not answer") != std::string::npos) return "the print scheduler does not answer";
  return "";
}

class SpoolerDestination : public PrinterDestination {
 public:
  explicit SpoolerDestination(const std::string& queue) : queue_(queue) {}
  ~SpoolerDestination() override { Discard(); }

  std::string Unready() override {
    if (FindOnPath(kClient).empty()) return "lp not found on PATH";
    return SchedulerDown();
  }

  std::string Open() override {
    failed_ = false;
    const char* t = std::getenv(settings::kTempDir);
    path_ = std::string(t && *t ? t : "/tmp") + "/velk-print-XXXXXX";
    fd_ = mkostemp(path_.data(), O_CLOEXEC);  // mode 0600
    if (fd_ < 0) {
      std::string e = SystemError("cannot make the print job file " + path_);
      path_.clear();
      return e;
    }
    return "";
  }

  std::string Write(std::string_view bytes, size_t& taken) override {
    taken = 0;
    if (fd_ < 0) return "the print job file is not open";
    std::string e = WriteSome(fd_, bytes, taken, "cannot write the print job file " + path_);
    if (!e.empty()) failed_ = true;
    return e;
  }

  // Starts lp on the job's file; Finish tells when it is done.
  std::string Close() override {
    if (fd_ < 0) return "";
    std::string error = close(fd_) != 0 ? SystemError("cannot finish the print job file") : "";
    fd_ = -1;
    if (failed_) error = "the job was not spooled";
    std::string client = FindOnPath(kClient);
    if (error.empty() && client.empty()) error = "lp is not installed";
    if (error.empty()) {
      std::vector<std::string> args = {kClient, "-o", "raw"};
      if (!queue_.empty()) args.insert(args.end(), {"-d", queue_});
      args.push_back(path_);
      error = lp_.Start(client, args, -1, -1, kClient);
      if (error.empty()) return std::string(kEnding);
    }
    Discard();
    return error;
  }

  std::string Finish() override {
    std::string result;
    if (!lp_.Ended(result)) return std::string(kEnding);
    Discard();
    // lp's own words when the scheduler is down name a missing printer.
    if (!result.empty()) {
      std::string down = SchedulerDown();
      if (!down.empty()) result = down;
    }
    return result;
  }

  void Cancel() override { Discard(); }

  pollfd WaitOn() const override { return {lp_.Fd(), POLLIN, 0}; }

 private:
  void Discard() {
    lp_.Stop();
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!path_.empty()) unlink(path_.c_str());
    path_.clear();
  }

  std::string queue_;
  std::string path_;
  int fd_ = -1;
  bool failed_ = false;
  PrintProgram lp_;
};

}  // namespace

std::unique_ptr<PrinterDestination> MakeSpoolerDestination(const std::string& queue) {
  return std::make_unique<SpoolerDestination>(queue);
}

}  // namespace platform::printing
