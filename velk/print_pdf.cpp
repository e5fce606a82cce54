#include "velk/print_pdf.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host/host.h"

namespace velk {

// The rendering is done by velk-pdf beside this program, so that velk itself
// loads no PDF or font library at its start.
int PrintPdf(const std::vector<std::string>& args) {
  std::string renderer = platform::OwnProgramDirectory() + "/velk-pdf";
  std::vector<std::string> words = {"velk print-pdf"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  execv(renderer.c_str(), argv.data());
  std::fprintf(stderr, "velk print-pdf: cannot run %s: %s\n", platform::Visible(renderer).c_str(),
               std::strerror(errno));
  return 1;
}

}  // namespace velk
