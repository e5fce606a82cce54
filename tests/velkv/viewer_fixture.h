// The whole viewer on a headless machine, run on a record the test keeps, in
// a fresh current directory with a VELK.INI; keys and menu choices scripted.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "VELKV/velkv.h"
#include "VELKV/viewer_state.h"
#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/start/entry/run.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"
#include "tests/support/temp_dir.h"
#include "toolkit/toolkit.h"

namespace viewer_test {

using platform::keys::kDown, platform::keys::kEnter, platform::keys::kEsc, platform::keys::kLeft,
    platform::keys::kPageDown, platform::keys::kPageUp, platform::keys::kRight,
    platform::keys::kTab, platform::keys::kUp;

// VELK.INI with the paste directory (item 3) and printer mode 0.
inline std::string Ini(const std::string& paste) {
  std::string s;
  const std::string items[13] = {"C:\\BIN\\EDIT.EXE",
                                 "C:\\BIN\\VIEW.EXE",
                                 paste,
                                 "cal",
                                 "GA",
                                 "GB",
                                 "TXT",
                                 "DOC",
                                 "MEM",
                                 "BAS",
                                 "C",
                                 "H",
                                 "0"};
  for (const std::string& i : items) s += i + "\r\n";
  return s;
}

// n lines "line 1" ... "line n" with CR LF: n + 1 display lines.
inline std::string Numbered(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

class ViewerTest : public ::testing::Test {
 public:
  testsupport::TempDir dir;
  platform::Headless hl;
  std::unique_ptr<platform::System> m;
  std::unique_ptr<toolkit::Toolkit> tk;
  std::unique_ptr<toolkit::ToolkitScope> bind_toolkit;
  std::unique_ptr<velkv::ViewerState> v;

  void SetUp() override { dir.Write("VELK.INI", Ini("PASTE\\")); }
  void TearDown() override { bind_toolkit.reset(); }

  // Runs the viewer on view_file until the script runs out (or it leaves).
  platform::Outcome Run(const std::string& view_file = "DOC.TXT") {
    bind_toolkit.reset();
    m = std::make_unique<platform::System>(&hl);
    tk = std::make_unique<toolkit::Toolkit>();
    bind_toolkit = std::make_unique<toolkit::ToolkitScope>(*tk);
    v = std::make_unique<velkv::ViewerState>();
    m->dos().HandOver().HandOverViewFile = view_file;
    return platform::RunProgram(*m, [this] { velkv::Run(*v); });
  }

  // A menu item by its menu's and its own access letters. A pause before
  // GRPH goes down, as a user's: a key read in the same pass as the GRPH
  // press gives way to the menu.
  ViewerTest& Menu(char menu, char item) {
    hl.Idle(20).GrphLetter(menu).Key(std::string(1, item));
    return *this;
  }
  ViewerTest& Keys(std::initializer_list<std::string> keys) {
    for (const std::string& k : keys) hl.Key(k);
    return *this;
  }
  ViewerTest& Times(int n, const std::string& key) {
    for (int i = 0; i < n; ++i) hl.Key(key);
    return *this;
  }

  std::string Row(int r) const { return platform::RTrim(hl.Row(r)); }
  int RowLine(int k) const { return v->PageRows[static_cast<size_t>(k)].RowLine; }
};

}  // namespace viewer_test
