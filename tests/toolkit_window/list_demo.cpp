// A small program for the terminal test: three list boxes of 30 items in a
// row, each answer printed on row 24; "q" ends it afterwards.
#include <string>
#include <vector>

#include "platform/dos/console.h"
#include "platform/system.h"
#include "platform/terminal/program_main.h"
#include "toolkit/menu/menu.h"
#include "toolkit/toolkit.h"
#include "toolkit/window/window.h"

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
  std::vector<std::string> items;
  for (int i = 1; i <= 30; ++i) items.push_back((i < 10 ? "Item 0" : "Item ") + std::to_string(i));
  std::string answers;
  for (int i = 1; i <= 3; ++i) {
    Status(answers + "list " + std::to_string(i));
    answers += "answer " + std::to_string(i) + ": " +
               std::to_string(toolkit::ListBox(items, 30, "List")) + "  ";
  }
  Status(answers + "done");
  while (con.WaitKey() != "q") {
  }
}

}  // namespace

int main(int argc, char** argv) { return platform::ProgramMain(argc, argv, Program); }
