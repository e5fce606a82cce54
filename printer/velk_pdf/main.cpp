// velk-pdf: the PDF renderer, the one program that carries cairo and the
// fonts. With --job it is the pdf: printer destination's renderer: the
// printer stream comes on the standard input, the PDF goes to the standard
// output, and on failure the reason is the first line on the standard error
// (status 1). With [--escp|--pcpr] IN OUT it is velk print-pdf, which runs it.
// Either reads at most kMaxJob bytes: print-pdf renders those and notes the
// rest, a --job longer than that fails (no PDF of part of a job).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/version.h"
#include "printer/pdf/pdf_printer.h"

namespace {

using platform::Visible;  // names and messages shown without their control characters

const char kUsage[] =
    "usage: velk print-pdf [--escp|--pcpr] IN OUT\n       velk-pdf --job <STREAM >PDF\n";

const char* SetName(pdf_printer::CommandSet set) {
  return set == pdf_printer::CommandSet::kEscP ? "ESC/P" : "PC-PR201";
}

// The longest job read; the suite's longest is under 2 MB. What follows is
// left unread, and a note says so.
constexpr size_t kMaxJob = size_t{8} << 20;

// Reads fd in pieces, up to kMaxJob bytes. "" or what failed.
std::string ReadJob(int fd, std::string& bytes, std::vector<std::string>& notes) {
  char buf[65536];
  while (bytes.size() < kMaxJob) {
    ssize_t n = read(fd, buf, std::min(sizeof buf, kMaxJob - bytes.size()));
    if (n > 0) bytes.append(buf, static_cast<size_t>(n));
    if (n == 0) return "";
    if (n < 0 && errno != EINTR) return std::strerror(errno);
  }
  char more;
  ssize_t n;
  while ((n = read(fd, &more, 1)) < 0 && errno == EINTR) {
  }
  if (n > 0) notes.push_back("the job is longer than 8 MB: the rest is not read");
  return "";
}

// The file IN: a plain file (or a pipe or device) that can be read.
std::string ReadIn(const std::string& path, std::string& bytes, std::vector<std::string>& notes) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::strerror(errno);
  struct stat st;
  std::string error;
  if (fstat(fd, &st) != 0)
    error = std::strerror(errno);
  else if (S_ISDIR(st.st_mode))
    error = "a directory";
  else
    error = ReadJob(fd, bytes, notes);
  close(fd);
  return error;
}

// Renders into a new file beside out and puts it in out's place only when it
// is complete, so that a failure leaves out as it was.
std::string RenderInto(const std::string& stream, pdf_printer::CommandSet set,
                       const std::string& out, pdf_printer::RenderResult& result) {
  std::string temp = out + ".XXXXXX";
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return "cannot write " + out + ": " + std::strerror(errno);
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  result = pdf_printer::RenderPdf(stream, set, fd);
  std::string error = result.error;
  if (close(fd) != 0 && error.empty()) error = std::string("cannot write: ") + std::strerror(errno);
  if (error.empty() && rename(temp.c_str(), out.c_str()) != 0) error = std::strerror(errno);
  if (error.empty()) return "";
  unlink(temp.c_str());
  return out + ": " + error;
}

// IN OUT: the file mode of velk print-pdf.
int RenderFile(const std::vector<std::string>& args) {
  pdf_printer::CommandSet set = pdf_printer::CommandSet::kAuto;
  std::vector<std::string> files;
  for (const std::string& a : args) {
    if (a == "--escp") {
      set = pdf_printer::CommandSet::kEscP;
    } else if (a == "--pcpr") {
      set = pdf_printer::CommandSet::kPcPr;
    } else if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "velk print-pdf: unknown option %s\n%s", Visible(a).c_str(), kUsage);
      return 2;
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) {
    std::fprintf(stderr, "%s", kUsage);
    return 2;
  }
  std::string stream;
  std::vector<std::string> read_notes;
  std::string unread = ReadIn(files[0], stream, read_notes);
  if (!unread.empty()) {
    std::fprintf(stderr, "velk print-pdf: cannot read %s: %s\n", Visible(files[0]).c_str(),
                 unread.c_str());
    return 1;
  }
  pdf_printer::RenderResult result;
  std::string error = RenderInto(stream, set, files[1], result);
  result.notes.insert(result.notes.begin(), read_notes.begin(), read_notes.end());
  for (const std::string& note : result.notes)
    std::fprintf(stderr, "velk print-pdf: note: %s\n", Visible(note).c_str());
  if (!error.empty()) {
    std::fprintf(stderr, "velk print-pdf: %s\n", Visible(error).c_str());
    return 1;
  }
  std::printf("%s: %d page%s (%s)\n", Visible(files[1]).c_str(), result.pages,
              result.pages == 1 ? "" : "s",
              result.mixed ? "PC-PR201 and ESC/P" : SetName(result.set));
  return 0;
}

// The job on the standard input into the PDF on the standard output.
int RenderStream() {
  std::string stream;
  std::vector<std::string> notes;
  std::string unread = ReadJob(0, stream, notes);
  if (!unread.empty()) {
    std::fprintf(stderr, "cannot read the print job: %s\n", unread.c_str());
    return 1;
  }
  if (!notes.empty()) {  // a PDF of part of the job is no PDF of it
    std::fprintf(stderr, "%s\n", notes[0].c_str());
    return 1;
  }
  pdf_printer::RenderResult r = pdf_printer::RenderPdf(stream, pdf_printer::CommandSet::kAuto, 1);
  if (r.error.empty()) return 0;
  std::fprintf(stderr, "%s\n", Visible(r.error).c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--job") == 0) return RenderStream();
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("velk-pdf (VELK suite) %s\n", platform::kVelkVersion);
    return 0;
  }
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  return RenderFile({argv + 1, argv + argc});
}
