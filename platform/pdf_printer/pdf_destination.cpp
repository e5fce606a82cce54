// The printer destination pdf:PATH: each print job is collected and, when it
// ends, rendered into a PDF file of its own.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/pdf_printer/pdf_printer.h"

namespace pdf_printer {

namespace {

// Names tried for a job before giving up.
constexpr int kMaxNumber = 9999;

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

class PdfDestination : public platform::PrinterDestination {
 public:
  explicit PdfDestination(const std::string& path) : path_(path) {}
  ~PdfDestination() override { Discard(); }

  // A new file can be made in the directory.
  bool Ready() override {
    struct stat st;
    std::string dir = DirectoryOf(path_);
    if (stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return false;
    return stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && access(dir.c_str(), W_OK | X_OK) == 0;
  }

  // Takes the job's file name now, so that no other job can.
  std::string Open() override {
    struct stat st;
    if (stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "cannot print to " + path_ + ": a directory";
    for (int n = 0; n <= kMaxNumber; ++n) {
      std::string name = Numbered(path_, n);
      fd_ = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
      if (fd_ >= 0) {
        file_ = name;
        job_.clear();
        return "";
      }
      if (errno != EEXIST) return "cannot make " + name + ": " + std::strerror(errno);
    }
    return "cannot make " + path_ + ": every numbered name up to " + std::to_string(kMaxNumber) + " is taken";
  }

  std::string Write(std::string_view bytes) override {
    if (fd_ < 0) return "cannot write " + path_ + ": not open";
    job_.append(bytes);
    return "";
  }

  std::string Close() override {
    if (fd_ < 0) return "";
    RenderResult r = RenderPdf(job_, CommandSet::kAuto, fd_);
    std::string error = r.error;
    if (close(fd_) != 0 && error.empty()) error = std::strerror(errno);
    fd_ = -1;
    std::string().swap(job_);
    if (error.empty()) return "";
    unlink(file_.c_str());  // no half-written PDF is left behind
    return "cannot make " + file_ + ": " + error;
  }

 private:
  void Discard() {
    if (fd_ < 0) return;
    close(fd_);
    unlink(file_.c_str());
    fd_ = -1;
  }

  std::string path_, file_;
  std::string job_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<platform::PrinterDestination> MakePdfDestination(const std::string& path) {
  return std::make_unique<PdfDestination>(path);
}

}  // namespace pdf_printer
