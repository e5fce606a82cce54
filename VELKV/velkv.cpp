#include "VELKV/velkv.h"

#include <string>

#include "VELKV/page.h"
#include "VELKV/text_store.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/machine.h"
#include "platform/sjis.h"

namespace velkv {

namespace {

void DispatchKey(ViewerState& v, const std::string& key) {
  if (key.size() != 2 || key[0] != '\0') return;
  switch (key[1]) {
    case 'K': CursorLeft(v); break;
    case 'M': CursorRight(v); break;
    case 'H': CursorUp(v); break;
    case 'P': CursorDown(v); break;
    case 'Q': NextPage(v); break;
    case 'I': PreviousPage(v); break;
    default: break;
  }
}

}  // namespace

void Program() {
  platform::Machine& m = platform::machine();
  platform::Console& con = m.console();
  ViewerState v;
  con.Setup(88, 3);
  con.GraphicsScreen(3, 0);
  con.Color(7, 0);
  con.Cls();
  con.GraphicsBox(1, 1, 639, 399, 3, true);
  con.GraphicsBox(1, 16, 639, 32, 1, true);
  v.FileName = platform::RTrim(m.dos().HandOver().HandOverViewFile);
  LoadTextFile(v);
  DrawStatusLines(v);
  DrawPage(v);
  v.CursorRow = 4, v.CursorCol = 1;
  for (;;) {
    con.Color(0, 6);
    con.Locate(2, 55);
    con.PrintUsing("####", v.Row(v.CursorRow - 3).RowLine);
    con.Color(7, 0);
    con.Locate(v.CursorRow, v.CursorCol);
    con.SetCursorVisible(true);
    con.SetCursorShape(0, 15);
    std::string key;
    while (key.empty()) key = con.Inkey();
    DispatchKey(v, key);
  }
}

}  // namespace velkv
