// The printer destination pdf:PATH: each print job is collected in a private
// temporary file and, when it ends, rendered into a PDF file of its own by
// the renderer program built beside the suite's programs (velk-pdf), so that
// the programs themselves carry no PDF or font libraries.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/host/host.h"
#include "platform/host/settings.h"
#include "printer/destinations/host_destinations.h"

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

// The renderer beside the running program's own file.
std::string RendererPath() {
  std::string own = OwnProgramDirectory();
  return own.empty() ? kRenderer : own + "/" + kRenderer;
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

class PdfDestination : public PrinterDestination {
 public:
  explicit PdfDestination(const std::string& path) : path_(path) {}
  ~PdfDestination() override { Discard(); }

  // A new file can be made in the directory, and the renderer is there.
  std::string Unready() override {
    struct stat st;
    if (stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "a directory, not a file";
    std::string cannot = CannotMakeIn(path_);
    if (!cannot.empty()) return cannot;
    if (access(RendererPath().c_str(), X_OK) != 0) return std::string(kRenderer) + " is missing";
    return "";
  }

  // Takes the job's file name now, so that no other job can.
  std::string Open() override {
    failed_ = false;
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
        if (fstat(fd_, &st_) == 0) return "";
        std::string e = SystemError("cannot make " + name);
        Discard();
        return e;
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

  std::string Write(std::string_view bytes, size_t& taken) override {
    taken = 0;
    if (fd_ < 0) return "cannot write " + path_ + ": not open";
    std::string e = WriteSome(job_fd_, bytes, taken, "cannot write the print job file");
    if (!e.empty()) failed_ = true;
    return e;
  }

  // Starts the renderer (velk-pdf --job) with the job on its input and the
  // PDF file as its output; a job that could not be kept whole is not
  // rendered at all.
  std::string Close() override {
    if (fd_ < 0) {
      Discard();
      return "";
    }
    std::string error = failed_ ? "the print job was not kept whole" : "";
    if (error.empty() && lseek(job_fd_, 0, SEEK_SET) != 0)
      error = SystemError("cannot read the print job back");
    if (error.empty())
      error =
          renderer_.Start(RendererPath(), {kRenderer, "--job"}, job_fd_, fd_, "the PDF renderer");
    if (error.empty()) return std::string(kEnding);
    std::string name = file_;
    Discard();
    return "cannot make " + name + ": " + error;
  }

  std::string Finish() override {
    std::string error;
    if (!renderer_.Ended(error)) return std::string(kEnding);
    bool same = StillNames(file_, st_);
    if (close(fd_) != 0 && error.empty()) error = std::strerror(errno);
    fd_ = -1;
    if (error.empty() && !same) error = "it was removed or replaced during the job";
    std::string name = file_;
    if (error.empty()) file_.clear();  // the PDF stays
    Discard(same);
    return error.empty() ? "" : "cannot make " + name + ": " + error;
  }

  void Cancel() override { Discard(); }

  pollfd WaitOn() const override { return {renderer_.Fd(), POLLIN, 0}; }

 private:
  // Drops the job; the PDF file taken for it goes too while it is still
  // ours (a name that now names another file is left alone).
  void Discard(bool remove = true) {
    renderer_.Stop();
    if (job_fd_ >= 0) close(job_fd_);
    job_fd_ = -1;
    if (fd_ >= 0) {
      remove = StillNames(file_, st_);
      close(fd_);
      fd_ = -1;
    }
    if (remove && !file_.empty()) unlink(file_.c_str());
    file_.clear();
  }

  std::string path_, file_;
  int fd_ = -1;      // the PDF file, taken at Open
  int job_fd_ = -1;  // the job's bytes
  struct stat st_ {};
  bool failed_ = false;
  PrintProgram renderer_;
};

}  // namespace

std::unique_ptr<PrinterDestination> MakePdfDestination(const std::string& path) {
  return std::make_unique<PdfDestination>(path);
}

}  // namespace platform::printing
