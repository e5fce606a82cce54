// A headless machine with the menu and window tables set up, for the tests of
// window output, buttons, edit fields, the event loop and the dialogs.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dos/console.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "platform/run.h"
#include "platform/sjis.h"
#include "toolkit/menu/menu.h"
#include "toolkit/toolkit.h"
#include "toolkit/window/window.h"

namespace controls_test {

inline const std::string kEnter = "\r", kEscape = "\x1b", kTab = "\t", kSpace = " ",
                         kBackspace = "\x08";
inline std::string Ext(char letter) { return std::string{'\0', letter}; }
inline const std::string kUp = Ext('H'), kDown = Ext('P'), kLeft = Ext('K'), kRight = Ext('M'),
                         kHome = Ext('G'), kEnd = Ext('O'), kDelete = Ext('S'),
                         kInsert = Ext('R'), kCtrlEnd = Ext('u'), kPageUp = Ext('I'),
                         kPageDown = Ext('Q');

class ControlsTest : public ::testing::Test {
 protected:
  platform::Headless hl;
  platform::System m{&hl};
  platform::SystemScope bind{m};
  toolkit::Toolkit tk;
  toolkit::ToolkitScope bindToolkit{tk};

  void SetUp() override {
    toolkit::MenuInit();
    toolkit::WindowInit();
  }

  // Runs program until it returns or the script runs out.
  platform::Outcome Run(const std::function<void()>& program) {
    return platform::RunProgram(m, program);
  }
  static bool ScriptEnded(const platform::Outcome& o) {
    return o.kind == platform::Outcome::Kind::kScriptEnded;
  }

  // Rows first..last without trailing blanks, one line each.
  std::string Text(int first, int last) const {
    std::string s;
    for (int r = first; r <= last; ++r) s += platform::RTrim(hl.Row(r)) + "\n";
    return s;
  }

};

}  // namespace controls_test
