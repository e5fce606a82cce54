// A small program for the terminal test: three alerts in a row, each answer
// printed on row 24; "q" ends it afterwards.
#include <string>

#include "platform/start/entry/program_main.h"
#include "platform/text/sjis.h"
#include "tests/toolkit_window/demo_program.h"

namespace {

void Alerts() {
  demo::Status("ready");
  for (int i = 1; i <= 3; ++i) {
    int answer = toolkit::Alert(1, platform::Sjis("ファイルを保存しますか？|") + "Save the file?",
                                10, 20, 14, 60, "Yes", "No", "Cancel");
    demo::Status("answer " + std::to_string(i) + ": " + std::to_string(answer));
  }
}

}  // namespace

int main(int argc, char** argv) {
  return platform::ProgramMain(argc, argv, {"alert_demo", "Alerts, to try by hand."},
                               [] { demo::RunDialogs(Alerts); });
}
