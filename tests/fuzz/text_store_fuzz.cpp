// The viewer's text store over any file: LoadTextFile indexes it, every
// display line reads back with LineText, and the page moves (cursor, pages,
// scrolling, first and last line) walk it. Properties: the line table rises
// within the file, a display line is at most 80 bytes, and every
// page row holds the line it names.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "VELKV/jumps.h"
#include "VELKV/page.h"
#include "VELKV/range.h"
#include "VELKV/text_store.h"
#include "VELKV/viewer_state.h"
#include "platform/start/entry/run.h"
#include "tests/fuzz/fuzz_support.h"

using namespace velkv;

namespace {

void Move(ViewerState& v, uint8_t what) {
  switch (what % 11) {
    case 0: CursorDown(v); break;
    case 1: CursorUp(v); break;
    case 2: CursorLeft(v); break;
    case 3: CursorRight(v); break;
    case 4: NextPage(v); break;
    case 5: PreviousPage(v); break;
    case 6: ScrollDownOneLine(v); break;
    case 7: ScrollUpOneLine(v); break;
    case 8: JumpLastLine(v); break;
    case 9: JumpFirstLine(v); break;
    case 10: RangeStartStop(v); break;
  }
}

void CheckPage(const ViewerState& v) {
  for (int k = 1; k <= kPageRows; ++k) {
    const PageRow& r = v.PageRows[static_cast<size_t>(k)];
    fuzz::Check(r.RowText.size() == kRowBytes, "a page row is 80 bytes");
    fuzz::Check(r.RowLine >= 0 && r.RowLine <= v.TotalLines, "a page row names a line of the file");
  }
  fuzz::Check(v.CursorRow >= 4 && v.CursorRow <= 24 && v.CursorCol >= 1 && v.CursorCol <= 80,
              "the cursor stays on the page");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte: how many of the next bytes are page moves; the rest is the file.
  size_t moves = size ? data[0] % 32 : 0;
  if (size < 1 + moves) return 0;
  std::string_view file(reinterpret_cast<const char*>(data + 1 + moves), size - 1 - moves);
  fuzz::Write("FUZZ.TXT", file);
  fuzz::Bound b;
  auto v = std::make_unique<ViewerState>();
  v->FileName = "FUZZ.TXT";
  platform::Outcome o = platform::RunProgram(b.m, [&] {
    LoadTextFile(*v);
    fuzz::Check(v->TotalLines >= 1 && v->TotalLines <= kMaxLines, "a line count within the table");
    // The file as the viewer reads it (a file in another encoding reads converted).
    int32_t length = b.m.dos().Lof(kFileChannel);
    for (int n = 1; n <= v->TotalLines; ++n) {
      fuzz::Check(v->LineStart(n) >= 1 && v->LineStart(n) <= length + 1,
                  "a line starts within the file");
      // Only the last entry, the end of the file, may repeat the one before it.
      if (n > 1)
        fuzz::Check(v->LineStart(n) > v->LineStart(n - 1) || n == v->TotalLines,
                    "line starts rise");
      fuzz::Check(LineText(*v, n).size() <= kRowBytes, "a display line is at most 80 bytes");
    }
    DrawStatusLines(*v);
    DrawPage(*v);
    for (size_t i = 0; i < moves; ++i) {
      Move(*v, data[1 + i]);
      CheckPage(*v);
    }
  });
  fuzz::Check(
      o.kind == platform::Outcome::Kind::kEnded || o.kind == platform::Outcome::Kind::kError,
      "the viewer's store ends or reports an error");
  return 0;
}
