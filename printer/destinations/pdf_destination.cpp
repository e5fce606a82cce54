// The printer destination pdf:PATH: each print job is collected in a private
// temporary file and, when it ends, rendered into a PDF file of its own by
// the renderer program built beside the suite's programs (velk-pdf), so that
// the programs themselves carry no PDF or font libraries.
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "printer/destinations/host_destinations.h"
#include "platform/host/settings.h"

namespace platform::printing {

namespace {

// Names tried for a job before giving up.
constexpr int kMaxNumber = 9999;
constexpr const char* kRenderer = "velk-pdf";

// PATH for n = 0, else PATH with "-n" before its extension.
std::string Numbered(const std::string& path, int n) {
  if (n == 0) return path;
  size_t slash = path.find_last_of('/');
  size_t name = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot <= name) dot = path.size();
  return path.substr(0, dot) + "-" + std::to_string(n) + path.substr(dot);
}

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The renderer beside the running program's own file.
std::string RendererPath() {
  char self[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return kRenderer;
  std::string own(self, static_cast<size_t>(n));
  return own.substr(0, own.rfind('/') + 1) + kRenderer;
}

// An unnamed file for the job's bytes, readable by us alone; -1 when none
// can be made ($TMPDIR first, then /tmp).
int MakeJobFile() {
  const char* t = std::getenv(settings::kTempDir);
  for (std::string dir : {std::string(t && *t ? t : "/tmp"), std::string("/tmp")}) {
    std::string path = dir + "/velk-pdf-job-XXXXXX";
    int fd = mkostemp(path.data(), O_CLOEXEC);  // mode 0600
    if (fd >= 0) {
      unlink(path.c_str());
      return fd;
    }
  }
  return -1;
}

// Runs the renderer (velk-pdf --job) with the job on its input and the PDF
// file as its output, and waits; "" or what it said went wrong.
std::string Render(int job_fd, int pdf_fd) {
  if (lseek(job_fd, 0, SEEK_SET) != 0) return SystemError("cannot read the print job back");
  return RunPrintProgram(RendererPath(), {kRenderer, "--job"}, job_fd, pdf_fd, "the PDF renderer");
}

class PdfDestination : public PrinterDestination {
 public:
  explicit PdfDestination(const std::string& path) : path_(path) {}
  ~PdfDestination() override { Discard(); }

  // A new file can be made in the directory.
  bool Ready() override {
    struct stat st;
    std::string dir = DirectoryOf(path_);
    if (stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           access(dir.c_str(), W_OK | X_OK) == 0;
  }

  // Takes the job's file name now, so that no other job can.
  std::string Open() override {
    struct stat st;
    if (stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
      return "cannot print to " + path_ + ": a directory";
    job_fd_ = MakeJobFile();
    if (job_fd_ < 0) return SystemError("cannot make the print job file");
    for (int n = 0; n <= kMaxNumber; ++n) {
      std::string name = Numbered(path_, n);
      fd_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
      if (fd_ >= 0) {
        file_ = name;
        return "";
      }
      if (errno != EEXIST) {
        std::string e = SystemError("cannot make " + name);
        Discard();
        return e;
      }
    }
    Discard();
    return "cannot make " + path_ + ": every numbered name up to " + std::to_string(kMaxNumber) +
           " is taken";
  }

  std::string Write(std::string_view bytes) override {
    if (fd_ < 0) return "cannot write " + path_ + ": not open";
    return WriteAllBytes(job_fd_, bytes, "cannot write the print job file");
  }

  std::string Close() override {
    if (fd_ < 0) {
      Discard();
      return "";
    }
    std::string error = Render(job_fd_, fd_);
    if (close(fd_) != 0 && error.empty()) error = std::strerror(errno);
    fd_ = -1;
    Discard();
    if (error.empty()) return "";
    unlink(file_.c_str());  // no half-written PDF is left behind
    return "cannot make " + file_ + ": " + error;
  }

 private:
  void Discard() {
    if (job_fd_ >= 0) close(job_fd_);
    job_fd_ = -1;
    if (fd_ < 0) return;
    close(fd_);
    unlink(file_.c_str());
    fd_ = -1;
  }

  std::string path_, file_;
  int fd_ = -1;      // the PDF file, taken at Open
  int job_fd_ = -1;  // the job's bytes
};

}  // namespace

std::unique_ptr<PrinterDestination> MakePdfDestination(const std::string& path) {
  return std::make_unique<PdfDestination>(path);
}

}  // namespace platform::printing
