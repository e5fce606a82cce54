// The title in the top frame line of the current window.
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/sjis.h"
#include "toolkit/general.h"
#include "toolkit/mouse.h"
#include "toolkit/screen.h"
#include "toolkit/window.h"

namespace toolkit {

void WindowPrintTitle() {
  int h = WindowCurrent();
  if (h < 1 || h > kMaxWindows) return;
  const WindowRecord& w = Windows().WindowTable[static_cast<size_t>(h)];
  if (w.handle != h) return;
  std::string t = platform::RTrim(w.title);
  if (t.empty()) return;
  platform::Console& con = platform::machine().console();
  SetColor(w.fore, w.back);
  MouseHide();
  int cols = w.col2 - w.col1 + 1;
  int len = static_cast<int>(t.size());
  if (len + 2 < cols) {
    con.Locate(w.row1 - 1, w.col1 - 1 + static_cast<int>(static_cast<float>(cols) / 2 -
                                                          static_cast<float>(len) / 2));
    con.Print(" " + t + " ");
  } else {
    std::string x = (" " + t + " ").substr(0, static_cast<size_t>(cols));
    // A first byte at the cut would split a two-byte character.
    if (static_cast<int>(x.size()) == cols && KanjiCheck(x, cols) == 1) {
      x.pop_back();
      x += ' ';
    }
    con.Locate(w.row1 - 1, w.col1);
    con.Print(x);
  }
  MouseShow();
}

}  // namespace toolkit
