// A list box in a real terminal (tmux, SGR mouse reports, the host's clock):
// a short click selects a row without choosing it, a click on an arrow moves
// by one, and a held press goes on repeating while nothing else comes in.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux.h"

namespace {

using testsupport::TmuxSession;

// A report at row, col (1-based); press or release of the left button.
std::string Report(int row, int col, bool press) {
  return "\x1b[<0;" + std::to_string(col) + ";" + std::to_string(row) + (press ? "M" : "m");
}

// The list rows are screen rows 5-16 from column 33; the scroll bar's down
// arrow is at row 16, column 49.
TEST(ListTerminal, ClicksSelectAndHeldPressesRepeat) {
  if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(LIST_DEMO, "/tmp");
  ASSERT_TRUE(s.WaitFor("list 1")) << s.Last();
  ASSERT_TRUE(s.WaitFor("Item 12")) << s.Last();

  // A click is its press and release sent together, so that however slowly
  // the program runs it is never a press held long enough to repeat or choose.
  // Item 03 selected, not chosen: Down goes on from it in the same list.
  s.Bytes(Report(7, 36, true) + Report(7, 36, false));
  s.Keys("Down Enter");
  ASSERT_TRUE(s.WaitFor("answer 1: 4  list 2")) << s.Last();

  s.Bytes(Report(16, 49, true) + Report(16, 49, false));
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("answer 2: 2  list 3")) << s.Last();

  // Held on the down arrow with nothing else typed, the press repeats on the
  // host's clock until the list has scrolled (the pace is the unit tests').
  s.Bytes(Report(16, 49, true));
  ASSERT_TRUE(s.WaitFor("Item 14")) << s.Last();
  s.Bytes(Report(16, 49, false));
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("done")) << s.Last();
  size_t at = s.Last().find("answer 3: ");
  ASSERT_NE(at, std::string::npos) << s.Last();
  EXPECT_GE(std::stoi(s.Last().substr(at + 10)), 14) << s.Last();
  s.Keys("q");
}

}  // namespace
