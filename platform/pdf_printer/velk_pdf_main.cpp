// velk-pdf: the PDF renderer, the one program that carries cairo and the
// fonts. With --job it is the pdf: printer destination's renderer: the
// printer stream comes on the standard input, the PDF goes to the standard
// output, and on failure the reason is the first line on the standard error
// (status 1). With [--escp|--pcpr] IN OUT it is velk print-pdf, which runs it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/pdf_printer/pdf_printer.h"

namespace {

using platform::Visible;  // names and messages shown without their control characters

const char kUsage[] =
    "usage: velk print-pdf [--escp|--pcpr] IN OUT\n       velk-pdf --job <STREAM >PDF\n";

const char* SetName(pdf_printer::CommandSet set) {
  return set == pdf_printer::CommandSet::kEscP ? "ESC/P" : "PC-PR201";
}

bool ReadAll(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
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
  if (!ReadAll(files[0], stream)) {
    std::fprintf(stderr, "velk print-pdf: cannot read %s: %s\n", Visible(files[0]).c_str(),
                 std::strerror(errno));
    return 1;
  }
  pdf_printer::RenderResult result;
  std::string error = RenderInto(stream, set, files[1], result);
  for (const std::string& note : result.notes)
    std::fprintf(stderr, "velk print-pdf: note: %s\n", Visible(note).c_str());
  if (!error.empty()) {
    std::fprintf(stderr, "velk print-pdf: %s\n", Visible(error).c_str());
    return 1;
  }
  std::printf("%s: %d page%s (%s)\n", Visible(files[1]).c_str(), result.pages,
              result.pages == 1 ? "" : "s", SetName(result.set));
  return 0;
}

// The job on the standard input into the PDF on the standard output.
int RenderStream() {
  std::string stream;
  char buf[65536];
  for (;;) {
    ssize_t n = read(0, buf, sizeof buf);
    if (n > 0) stream.append(buf, static_cast<size_t>(n));
    if (n == 0) break;
    if (n < 0 && errno != EINTR) {
      std::fprintf(stderr, "cannot read the print job: %s\n", std::strerror(errno));
      return 1;
    }
  }
  pdf_printer::RenderResult r = pdf_printer::RenderPdf(stream, pdf_printer::CommandSet::kAuto, 1);
  if (r.error.empty()) return 0;
  std::fprintf(stderr, "%s\n", Visible(r.error).c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--job") == 0) return RenderStream();
  return RenderFile({argv + 1, argv + argc});
}
