// A headless machine with the menu module set up and a main loop over
// MenuInkey.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/start/entry/run.h"
#include "tests/support/screen_fixture.h"
#include "toolkit/menu/menu.h"

namespace menutest {

class MenuTest : public screen_test::ToolkitTest {
 protected:
  void SetUp() override { toolkit::MenuInit(); }

  static void Define(int menu, int item, int state, const char* utf8, int key = 1) {
    toolkit::MenuSet(menu, item, state, platform::Sjis(utf8), key);
  }

  // Menu 1 "F File": Open, a separator, Save (disabled), Quit (ticked).
  // Menu 2 "E Edit": a separator, Copy, Paste. Menu 3 "V View": All.
  // Menu 4 "H Help" disabled. Menu 8 "Z Zoom": a separator, Big.
  void StandardMenus() {
    Define(1, 0, 1, "F File");
    Define(1, 1, 1, "O Open");
    Define(1, 2, 1, "-");
    Define(1, 3, 0, "S Save");
    Define(1, 4, 2, "Q Quit");
    Define(2, 0, 1, "E Edit");
    Define(2, 1, 1, "-");
    Define(2, 2, 1, "C Copy");
    Define(2, 3, 1, "P Paste");
    Define(3, 0, 1, "V View");
    Define(3, 1, 1, "A All");
    Define(4, 0, 0, "H Help");
    Define(4, 1, 1, "X About");
    Define(8, 0, 1, "Z Zoom");
    Define(8, 1, 1, "-");
    Define(8, 2, 1, "B Big");
    toolkit::MenuPreProcess();
    toolkit::MenuShow();
  }

  // A program's main loop until the script runs out: keys as they come,
  // choices as "menu m,i".
  std::vector<std::string> RunMainLoop() {
    std::vector<std::string> events;
    platform::RunProgram(m, [&] {
      for (;;) {
        std::string k = toolkit::MenuInkey();
        if (k == "menu") {
          int menu = toolkit::MenuCheck(0);
          events.push_back("menu " + std::to_string(menu) + "," +
                           std::to_string(toolkit::MenuCheck(1)));
        } else if (!k.empty()) {
          events.push_back(k);
        }
      }
    });
    return events;
  }

  // The bytes of the single-byte cells c1..c2 of a row (box characters and
  // half-width kana as their codes; "?" for a half of a two-byte character).
  std::string Cells(int row, int c1, int c2) const {
    std::string s;
    for (int c = c1; c <= c2; ++c) {
      uint16_t w = m.vram.Word(row, c);
      s += (w >> 8) ? '?' : static_cast<char>(w & 0xFF);
    }
    return s;
  }

  using Colour = platform::Headless::Colour;
  // The colour pairs of the default menu colours as they show on screen.
  static constexpr Colour kBar{3, true, 0};      // 0 on 3: reverse magenta
  static constexpr Colour kLetter{6, true, 0};   // 14: reverse yellow
  static constexpr Colour kCursor{3, false, 0};  // 3 on 0: magenta
};

}  // namespace menutest
