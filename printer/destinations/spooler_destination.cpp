// The system's print spooler as a printer: each job is collected in a private
// temporary file and handed to the lp client as one raw job when it ends.
// lp runs directly (no shell), with no terminal: its messages are read back.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/host/host.h"
#include "printer/destinations/host_destinations.h"
#include "platform/host/settings.h"

namespace platform::printing {

namespace {

constexpr const char* kClient = "lp";

std::string FindClient() { return FindOnPath(kClient); }

// Runs the client on the job file and waits; "" or its complaint.
std::string RunClient(const std::string& client, const std::string& queue,
                      const std::string& file) {
  std::vector<std::string> args = {kClient, "-o", "raw"};
  if (!queue.empty()) args.insert(args.end(), {"-d", queue});
  args.push_back(file);
  return RunPrintProgram(client, args, -1, -1, kClient);
}

class SpoolerDestination : public PrinterDestination {
 public:
  explicit SpoolerDestination(const std::string& queue) : queue_(queue) {}
  ~SpoolerDestination() override { Discard(); }

  bool Ready() override { return !FindClient().empty(); }

  std::string Open() override {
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

  std::string Write(std::string_view bytes) override {
    if (fd_ < 0) return "the print job file is not open";
    return WriteAllBytes(fd_, bytes, "cannot write the print job file " + path_);
  }

  std::string Close() override {
    if (fd_ < 0) return "";
    std::string error = close(fd_) != 0 ? SystemError("cannot finish the print job file") : "";
    fd_ = -1;
    if (error.empty()) {
      std::string client = FindClient();
      error = client.empty() ? "lp is not installed" : RunClient(client, queue_, path_);
    }
    Discard();
    return error;
  }

 private:
  void Discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!path_.empty()) unlink(path_.c_str());
    path_.clear();
  }

  std::string queue_;
  std::string path_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<PrinterDestination> MakeSpoolerDestination(const std::string& queue) {
  return std::make_unique<SpoolerDestination>(queue);
}

}  // namespace platform::printing
