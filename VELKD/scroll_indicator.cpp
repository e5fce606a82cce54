// The scroll indicator of row 24 and the keys its parts stand for.
#include "VELKD/display.h"
#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"
#include "toolkit/mouse/mouse.h"

namespace velkd {

namespace keys = platform::keys;

void DrawScrollIndicator() {
  platform::Console& con = platform::console();
  con.Color(7, 0);
  con.GraphicsBox(472, 368, 600, 384, 8, true);
  con.Locate(24, 60);
  con.Print(platform::Sjis("↑↑▲    ▼↓↓"));
  // Raised edges: light above and to the left, dark below and to the right.
  con.GraphicsLine(472, 368, 600, 368, 7);
  con.GraphicsLine(472, 368, 472, 384, 7);
  con.GraphicsLine(472, 384, 600, 384, 16);
  con.GraphicsLine(601, 368, 601, 384, 16);
  // A groove between each two parts.
  for (int x : {502, 518, 550, 566}) {
    con.GraphicsLine(x, 369, x, 384, 16);
    con.GraphicsLine(x + 1, 368, x + 1, 383, 7);
  }
}

std::string IndicatorKey(int col) {
  if (col >= 60 && col <= 63) return keys::kPageUp;
  if (col >= 64 && col <= 65) return keys::kUp;
  if (col >= 70 && col <= 71) return keys::kDown;
  if (col >= 72 && col <= 75) return keys::kPageDown;
  return "";
}

std::string HeldIndicatorKey(int col) {
  std::string key = IndicatorKey(col);
  return !key.empty() && toolkit::MousePressCounts() ? key : "";
}

}  // namespace velkd
