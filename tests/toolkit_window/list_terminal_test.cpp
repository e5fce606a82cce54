// A list box in a real terminal (tmux, SGR mouse reports, the host's clock):
// a short click selects a row without choosing it, a click on an arrow moves
// by one, and a press held for a second repeats at a held key's pace.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/tmux.h"

namespace {

using testsupport::TmuxSession;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The list rows are screen rows 5-16 from column 33; the scroll bar's down
// arrow is at row 16, column 49.
void Press(TmuxSession& s, int row, int col, int ms) {
  std::string at = std::to_string(col) + ";" + std::to_string(row);
  s.Bytes("\x1b[<0;" + at + "M");
  Sleep(ms);
  s.Bytes("\x1b[<0;" + at + "m");
}

TEST(ListTerminal, ClicksSelectAndHeldPressesRepeatAtAKeysPace) {
  if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(LIST_DEMO, "/tmp");
  ASSERT_TRUE(s.WaitFor("list 1")) << s.Last();
  ASSERT_TRUE(s.WaitFor("Item 12")) << s.Last();

  Press(s, 7, 36, 30);  // Item 03
  Sleep(600);
  EXPECT_EQ(s.Screen().find("answer 1"), std::string::npos) << s.Screen();
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("answer 1: 3  list 2")) << s.Last();

  Press(s, 16, 49, 30);
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("answer 2: 2  list 3")) << s.Last();

  // One at the press, one after 0.4 s, then about 15 a second: item 11.
  Press(s, 16, 49, 1000);
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("done")) << s.Last();
  size_t at = s.Last().find("answer 3: ");
  ASSERT_NE(at, std::string::npos) << s.Last();
  int item = std::stoi(s.Last().substr(at + 10));
  EXPECT_GE(item, 7) << s.Last();
  EXPECT_LE(item, 16) << s.Last();
  s.Keys("q");
}

}  // namespace
