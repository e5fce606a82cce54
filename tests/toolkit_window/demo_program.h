// What the dialog demos of the terminal tests share: a line of text on row 24,
// and a run with a toolkit of its own, the console and the tables set up,
// that waits for "q" after its dialogs.
#pragma once
#include <functional>
#include <string>

#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "toolkit/menu/menu.h"
#include "toolkit/toolkit.h"
#include "toolkit/window/window.h"

namespace demo {

inline void Status(const std::string& text) {
  platform::Console& con = platform::console();
  con.Color(7, 0);
  con.Locate(24, 1);
  std::string line = text;
  line.resize(79, ' ');
  con.Print(line);
}

inline void RunDialogs(const std::function<void()>& dialogs) {
  toolkit::Toolkit tk;
  toolkit::ToolkitScope bindToolkit(tk);
  platform::Console& con = platform::console();
  con.Setup();
  toolkit::MenuInit();
  toolkit::WindowInit();
  con.SetCursorVisible(false);
  dialogs();
  while (con.WaitKey() != "q") {
  }
}

}  // namespace demo
