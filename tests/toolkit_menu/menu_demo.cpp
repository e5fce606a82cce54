// A small program with a menu bar for the terminal tests: it prints on row 24
// what MenuInkey and MenuCheck give, and ends on File / Quit.
#include <cstdio>
#include <string>

#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/start/entry/program_main.h"
#include "platform/text/sjis.h"
#include "toolkit/menu/menu.h"
#include "toolkit/toolkit.h"

namespace {

// Item 0 is the menu's title, "-" a separator, and state 0 disables the entry. The text is
// converted to Shift-JIS before it is handed over.
void Define(int menu, int item, int state, const char* utf8) {
  int key = 1;
  toolkit::MenuSet(menu, item, state, platform::Sjis(utf8), key);
}

void Status(const std::string& text) {
  platform::Console& con = platform::console();
  con.Color(7, 0);
  con.Locate(24, 1);
  // Filled up or cut to 79 characters, so a short result wipes out what a longer one left on the
  // row.
  std::string line = "result: " + text;
  line.resize(79, ' ');
  con.Print(line);
}

void Program() {
  toolkit::Toolkit tk;
  toolkit::ToolkitScope bindToolkit(tk);
  platform::Console& con = platform::console();
  con.Setup();
  toolkit::MenuInit();
  Define(1, 0, 1, "F File");
  Define(1, 1, 1, "O Open");
  Define(1, 2, 1, "-");
  Define(1, 3, 0, "S Save");
  Define(1, 4, 1, "Q Quit");
  Define(2, 0, 1, "E Edit");
  Define(2, 1, 1, "C Copy");
  Define(2, 2, 1, "P Paste");
  Define(3, 0, 1, "H Help");
  Define(3, 1, 1, "A About");
  toolkit::MenuPreProcess();
  toolkit::MenuShow();
  con.Color(7, 0);
  for (int r = 2; r <= 20; ++r) {
    con.Locate(r, 1);
    con.Print("row " + std::to_string(r) + platform::Sjis(" 背景のテキスト ") +
              std::string(40, '.'));
  }
  Status("ready");
  // The loop ends only through End when item 4 of menu 1 is chosen. An empty string means there is
  // nothing to show, and the last result stays on the row.
  for (;;) {
    std::string k = toolkit::MenuInkey();
    if (k == "menu") {
      int menu = toolkit::MenuCheck(0);
      int item = toolkit::MenuCheck(1);
      if (menu == 1 && item == 4) platform::dos().End(0);
      Status("menu " + std::to_string(menu) + "," + std::to_string(item));
    } else if (!k.empty()) {
      std::string hex;
      // The bytes are taken as unsigned: a signed 98h would be widened to a negative int and print
      // as FFFFFF98, which the buffer would cut short.
      for (unsigned char c : k) {
        char b[4];
        std::snprintf(b, sizeof b, "%02X", c);
        hex += b;
      }
      Status("key " + hex);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  return platform::ProgramMain(argc, argv, {"menu_demo", "Menus, to try by hand."}, Program);
}
