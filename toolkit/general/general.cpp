// Raw single-byte output and frames.
#include "toolkit/general/general.h"

#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "toolkit/mouse/mouse.h"

namespace toolkit {

// The spaces printed first give the cells the current colour and move the cursor on; the codes
// then go straight into text VRAM, so a frame character such as 98h, also a Shift-JIS lead byte,
// stays a cell of its own.
void PrintRaw(std::string_view text) {
  MouseHide();
  platform::Console& con = platform::console();
  int row = con.CursorRow(), col = con.CursorCol();
  // Only what fits on the cursor's row is shown.
  size_t room = static_cast<size_t>(platform::kCols - col + 1);
  // From column 78 of 80, room is 3, so a five-byte text loses its last two bytes.
  if (text.size() > room) text = text.substr(0, room);
  if (text.empty()) return;
  int n = static_cast<int>(text.size());
  ClearRect(row, col, row, col + n - 1);
  con.Print(std::string(text.size(), ' '));
  platform::TextVram& v = platform::machine().vram;
  for (int i = 0; i < n; ++i) v.SetWord(row, col + i, static_cast<unsigned char>(text[i]));
}

void Box(int row1, int col1, int row2, int col2, int fore, int back, std::string_view border,
         int fill) {
  MouseHide();
  std::string chars(border.size() < 9 ? GetBoxChars(0) : std::string(border));
  // A frame needs at least 3 rows and 3 columns and may not touch row 1; otherwise nothing is
  // drawn.
  if (col2 - 2 < col1 || row2 - 2 < row1 || col1 < 1 || row1 < 2 || col2 > platform::kCols ||
      row2 > platform::kRows)
    return;
  auto c = [&chars](int n) { return chars.substr(static_cast<size_t>(n - 1), 1); };
  auto repeat = [&c](int n, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += c(n);
    return s;
  };
  platform::Console& con = platform::console();
  int w = col2 - col1 + 1;
  con.Locate(row1, col1);
  SetColor(fore, back);
  PrintRaw(c(1) + repeat(2, w - 2) + c(3));
  con.Locate(row2, col1);
  PrintRaw(c(7) + repeat(8, w - 2) + c(9));
  for (int r = row1 + 1; r <= row2 - 1; ++r) {
    con.Locate(r, col1);
    PrintRaw(c(4));
    // Either branch must leave the cursor on the right edge for the next character.
    if (fill != 0)
      con.Print(repeat(5, w - 2));
    else
      con.Locate(r, col1 + w - 1);
    PrintRaw(c(6));
  }
  con.Locate(row1 + 1, col1 + 1);
}

}  // namespace toolkit
