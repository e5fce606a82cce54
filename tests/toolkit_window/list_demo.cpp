// A small program for the terminal test: three list boxes of 30 items in a
// row, each answer printed on row 24; "q" ends it afterwards.
#include <string>
#include <vector>

#include "platform/start/entry/program_main.h"
#include "tests/toolkit_window/demo_program.h"

namespace {

void Lists() {
  std::vector<std::string> items;
  for (int i = 1; i <= 30; ++i) items.push_back((i < 10 ? "Item 0" : "Item ") + std::to_string(i));
  std::string answers;
  for (int i = 1; i <= 3; ++i) {
    demo::Status(answers + "list " + std::to_string(i));
    answers += "answer " + std::to_string(i) + ": " +
               std::to_string(toolkit::ListBox(items, 30, "List")) + "  ";
  }
  demo::Status(answers + "done");
}

}  // namespace

int main(int argc, char** argv) {
  return platform::ProgramMain(argc, argv, {"list_demo", "List boxes, to try by hand."},
                               [] { demo::RunDialogs(Lists); });
}
