// VELKD's index over any document, with any RILO.ENV beside it: the first
// pass, the start position, the rest of the index, every display line read
// back, and contents jumps from rows of the first and the last view, in both
// page lengths and number modes. Properties: display lines stay within their 80 columns
// and the table, their starts rise, pages and views stay within the document.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "VELKD/display.h"
#include "VELKD/display_lines.h"
#include "VELKD/document_state.h"
#include "VELKD/index.h"
#include "VELKD/jumps.h"
#include "VELKD/start_position.h"
#include "platform/start/entry/run.h"
#include "platform/text/keys.h"
#include "tests/fuzz/fuzz_support.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"

using namespace velkd;

namespace {

void CheckView(const DocumentState& d) {
  fuzz::Check(d.TopLine >= 1 && d.CursorTextRow >= 1 && d.CursorTextRow <= kTextRows,
              "a view on the page");
  fuzz::Check(d.LineCount >= 0 && d.LineCount <= kMaxDisplayLines,
              "display lines within the table");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  uint8_t settings = in.ConsumeIntegral<uint8_t>();
  uint32_t rows = in.ConsumeIntegral<uint32_t>();
  std::string rilo = in.ConsumeRandomLengthString(256);
  std::string doc = in.ConsumeRemainingBytesAsString();
  fuzz::Dir();
  fuzz::Write("VELK.DOC", doc);
  if (settings & 1)
    fuzz::Write("RILO.ENV", rilo);
  else
    std::remove((fuzz::Dir() + "/RILO.ENV").c_str());

  fuzz::Bound b;
  for (int i = 0; i < 4; ++i) b.hl.Key(platform::keys::kEnter);  // for an alert
  auto d = std::make_unique<DocumentState>();
  d->LinesPerPage = settings & 2 ? 66 : 55;
  d->ContentsMode = settings & 4 ? -1 : 0;
  d->ContentsColumn = static_cast<int16_t>(11 + (settings >> 3) % 68);
  platform::Outcome o = platform::RunProgram(b.m, [&] {
    toolkit::MenuInit();
    toolkit::WindowInit();
    IndexDocument(*d, d->DocumentName);
    ShowStartPosition(*d);
    CheckView(*d);
    IndexRest(*d);
    CheckView(*d);
    for (int i = 1; i <= d->LineCount; ++i) {
      if (i > 1) fuzz::Check(d->Entry(i) > d->Entry(i - 1), "display lines start in order");
      // 80 columns, and the blanks of a tab that reaches beyond them.
      fuzz::Check(ReadDisplayLine(*d, i).size() <= kRowBytes + kTabColumns - 1,
                  "a display line within 85 bytes");
      fuzz::Check(
          PageOfLine(*d, i) >= 1 && LineInPage(*d, i) >= 1 && LineInPage(*d, i) <= d->LinesPerPage,
          "a line's page and place");
    }
    // Contents jumps from two rows of the first page and two of the last view.
    for (int k = 0; k < 4; ++k) {
      if (k < 2)
        FirstLine(*d);
      else
        LastLine(*d);
      d->CursorTextRow = static_cast<int16_t>((rows >> (5 * k)) % kTextRows + 1);
      ContentsJump(*d);
      CheckView(*d);
    }
  });
  fuzz::Check(o.kind != platform::Outcome::Kind::kError, "no unhandled error");
  return 0;
}
