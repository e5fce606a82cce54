// The print renderer's readers of both command sets over any byte stream,
// into the page model the PDF is drawn from. Properties: the reading ends,
// keeps at most its page limit, and places every mark on its page; a
// capture's jobs put together are the capture.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "printer/pdf/command_sets.h"
#include "printer/pdf/page_model.h"
#include "printer/pdf/pdf_printer.h"
#include "printer/pdf/print_head.h"
#include "tests/fuzz/fuzz_support.h"

using namespace pdf_printer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view stream(reinterpret_cast<const char*>(data), size);
  CommandSet detected = DetectCommandSet(stream);
  fuzz::Check(detected == CommandSet::kPcPr || detected == CommandSet::kEscP,
              "a command set is told");
  std::string joined;
  for (std::string_view job : SplitJobs(stream)) joined += job;
  fuzz::Check(joined == stream, "the jobs make up the capture");
  for (CommandSet set : {CommandSet::kPcPr, CommandSet::kEscP}) {
    Document doc;
    PrintHead head(doc);
    if (set == CommandSet::kEscP)
      ReadEscP(stream, head, doc);
    else
      ReadPcPr(stream, head);
    head.Finish();
    fuzz::Check(doc.pages.size() <= kMaxPages, "pages within the limit");
    for (const Page& p : doc.pages) {
      fuzz::Check(p.length > 0, "a page has a length");
      for (const Mark& m : p.marks) {
        fuzz::Check(m.y >= 0 && m.y < p.length + kCellHeight, "a mark on its page");
        fuzz::Check(m.x >= 0 && m.x <= kPrintWidth + 2 * kInch && m.width >= 0,
                    "a mark within the print width");
        fuzz::Check(m.pattern < static_cast<int>(doc.patterns.size()), "a pattern that exists");
      }
    }
  }
  return 0;
}
