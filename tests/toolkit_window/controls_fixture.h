// A headless machine with the menu and window tables set up, for the tests of
// window output, buttons, edit fields, the event loop and the dialogs.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/start/entry/run.h"
#include "platform/text/keys.h"
#include "tests/support/screen_fixture.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"

namespace controls_test {

using platform::keys::kBackspace;
using platform::keys::kCtrlEnd;
using platform::keys::kDel;
using platform::keys::kDown;
using platform::keys::kEnd;
using platform::keys::kEnter;
using platform::keys::kEsc;
using platform::keys::kHome;
using platform::keys::kIns;
using platform::keys::kLeft;
using platform::keys::kPageDown;
using platform::keys::kPageUp;
using platform::keys::kRight;
using platform::keys::kShiftTab;
using platform::keys::kSpace;
using platform::keys::kTab;
using platform::keys::kUp;

class ControlsTest : public screen_test::ToolkitTest {
 protected:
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
};

}  // namespace controls_test
