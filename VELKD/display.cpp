/*
 * Draws the document view from DocumentState in two steps: RefillRows reads display lines into the
 * row buffers, and RedrawText paints those buffers together with the status numbers. After a
 * change of TopLine the rows must be refilled before they are redrawn; a cursor move within the
 * view needs only RedrawText. DrawFrame paints the fixed surroundings.
 */
#include "VELKD/display.h"

#include "VELKD/index.h"
#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/menu/menu.h"

namespace velkd {

namespace {

platform::Console& Con() { return platform::console(); }

void PrintAt(int row, int col, const std::string& bytes) {
  Con().Locate(row, col);
  Con().Print(bytes);
}

}  // namespace

void StoreRow(DocumentState& d, int k, const std::string& text) {
  std::string& row = d.Row(k);
  // Tab expansion can give more than 80 bytes, hence the cut. Padding a short text lets the redraw
  // paint over whatever the row showed before.
  row = text.substr(0, kRowBytes);
  row.resize(kRowBytes, ' ');
}

void RefillRows(DocumentState& d, int first) {
  for (int k = 1; k <= kTextRows; ++k) {
    int line = first + k - 1;
    StoreRow(d, k, line >= 1 && line <= d.LineCount ? ReadDisplayLine(d, line) : "");
  }
}

void RedrawText(DocumentState& d) {
  platform::Console& con = Con();
  const int c = d.CurrentLine();
  con.Color(0, 5);
  con.Locate(2, 43);
  con.PrintUsing("####", PageOfLine(d, c));
  con.Locate(2, 55);
  con.PrintUsing("###", LineInPage(d, c));
  con.Locate(2, 66);
  con.PrintUsing("#####", c);
  PrintAt(2, 74, " " + std::to_string(d.LineCount) + " ");
  for (int k = 1; k <= kTextRows; ++k) {
    if (k == d.CursorTextRow)
      con.Color(0, 7);
    else
      con.Color(7, 0);
    // A control character at the start of a row (a form feed) is not shown.
    std::string& row = d.Row(k);
    // The appended blank keeps the shifted row at 80 bytes.
    if (static_cast<unsigned char>(row[0]) < 28) row = row.substr(1) + " ";
    PrintAt(k + 2, 1, row);
  }
  con.Color(7, 0);
}

void DrawFrame() {
  platform::Console& con = Con();
  con.Color(7, 0);
  con.GraphicsBox(0, 16, 639, 32, 9, true);
  con.GraphicsBox(0, 16, 639, 32, 1, true);
  con.GraphicsBox(0, 384, 639, 399, 9, true);
  con.GraphicsBox(1, 384, 639, 399, 1, true);
  toolkit::MenuShow();
  con.Color(6, 0);
  PrintAt(2, 1, "file: ");
  PrintAt(2, 23, platform::Sjis("カーソル行のページは     ページ     行  ／"));
  PrintAt(25, 16, platform::Sjis("右端の指定行のリターンでジャンプ　　（メニュウ　ＧＲＰＨ）"));
  con.Color(7, 0);
}

void ShowFirstPage(DocumentState& d) {
  RefillRows(d, 1);
  d.TopLine = 1;
}

void FlushKeyboard(DocumentState& d) {
  platform::machine().keyboard.Flush();
  d.RepeatCount = 0;
}

}  // namespace velkd
