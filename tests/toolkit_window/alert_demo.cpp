// A small program for the terminal test: three alerts in a row, each answer
// printed on row 24; "q" ends it afterwards.
#include <string>

#include "platform/dos/console.h"
#include "platform/system.h"
#include "platform/terminal/program_main.h"
#include "platform/sjis.h"
#include "toolkit/window/window.h"
#include "toolkit/menu/menu.h"
#include "toolkit/toolkit.h"

namespace {

void Status(const std::string& text) {
  platform::Console& con = platform::console();
  con.Color(7, 0);
  con.Locate(24, 1);
  std::string line = text;
  line.resize(79, ' ');
  con.Print(line);
}

void Program() {
  toolkit::Toolkit tk;
  toolkit::ToolkitScope bindToolkit(tk);
  platform::Console& con = platform::console();
  con.Setup();
  toolkit::MenuInit();
  toolkit::WindowInit();
  con.SetCursorVisible(false);
  Status("ready");
  for (int i = 1; i <= 3; ++i) {
    int answer = toolkit::Alert(1, platform::Sjis("ファイルを保存しますか？|") + "Save the file?", 10,
                                20, 14, 60, "Yes", "No", "Cancel");
    Status("answer " + std::to_string(i) + ": " + std::to_string(answer));
  }
  while (con.WaitKey() != "q") {
  }
}

}  // namespace

int main(int argc, char** argv) { return platform::ProgramMain(argc, argv, Program); }
