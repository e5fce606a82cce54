// An outside program's output through the emulated screen, as the terminal
// back end runs it: the output in chunks of any size, with the user's cursor
// keys and mouse reports, screen refreshes and the program's reads of its
// answers between them. Properties: nothing crashes or hangs, the cursor
// stays on the screen, the answers stay bounded, and once any sequence is
// cancelled and the modes are reset, text written at the bottom row shows
// there.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/terminal/vterm_screen.h"
#include "tests/fuzz/fuzz_support.h"

using platform::terminal::VtermScreen;

namespace {

void CheckCursor(const platform::Machine& m) {
  fuzz::Check(m.cursor.row >= 1 && m.cursor.row <= 25 && m.cursor.col >= 1 && m.cursor.col <= 80,
              "the cursor stays on the screen");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static platform::Headless* hl = new platform::Headless;
  static platform::System* m = new platform::System(hl);
  m->cursor.row = 1 + (size % 25), m->cursor.col = 1;
  VtermScreen vt(*m);
  // Records: an operation byte, then its operands.
  for (size_t pos = 0; pos < size;) {
    uint8_t op = data[pos++];
    auto next = [&]() -> uint8_t { return pos < size ? data[pos++] : 0; };
    switch (op % 8) {
      case 0:
      case 1:
      case 2:
      case 3: {  // a chunk of output
        size_t n = std::min<size_t>(size - pos, 1 + (op >> 2) * 4 + (op % 4) * 64);
        vt.Write(std::string_view(reinterpret_cast<const char*>(data + pos), n));
        pos += n;
        break;
      }
      case 4: vt.CursorKey("ABCDHFX"[next() % 7]); break;
      case 5: {
        int row = next() % 30, col = next() % 90, b = next();
        vt.Mouse(row, col, b % 4 - 1, b & 4, b & 8);
        break;
      }
      case 6:
        vt.Flush();
        CheckCursor(*m);
        break;
      case 7:
        fuzz::Check(vt.TakeReply().size() <= (1u << 16) + 256, "the answers stay bounded");
        break;
    }
  }
  vt.Flush();
  CheckCursor(*m);
  vt.Write("\x18\x1b[!p\x1b[?1049l\x1b[25;1HVELK");
  vt.Flush();
  fuzz::Check(hl->Row(25).substr(0, 4) == "VELK", "text shows after a reset", hl->Row(25));
  return 0;
}
