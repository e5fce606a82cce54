// The menu of the demo program in a real terminal (tmux): F10, Alt+letter,
// Enter, Escape and SGR mouse reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/sjis.h"
#include "tests/support/tmux.h"

namespace {

using testsupport::ScreenRow;
using testsupport::TmuxSession;

// The cells of one captured row (capture-pane -e) with the SGR state each was
// drawn in, as a string that is equal for equal looks.
std::vector<std::string> RowLooks(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  for (int r = 1; r <= row && std::getline(in, line); ++r) {
  }
  std::vector<std::string> looks;
  std::string fg = "d", bg = "d";
  bool reverse = false, bold = false;
  for (size_t i = 0; i < line.size();) {
    if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
      size_t end = line.find('m', i);
      if (end == std::string::npos) break;
      std::vector<int> p;
      std::stringstream ps(line.substr(i + 2, end - i - 2));
      std::string n;
      while (std::getline(ps, n, ';')) p.push_back(n.empty() ? 0 : std::atoi(n.c_str()));
      if (p.empty()) p.push_back(0);
      for (size_t k = 0; k < p.size(); ++k) {
        int c = p[k];
        if (c == 0)
          fg = bg = "d", reverse = bold = false;
        else if (c == 1)
          bold = true;
        else if (c == 22)
          bold = false;
        else if (c == 7)
          reverse = true;
        else if (c == 27)
          reverse = false;
        else if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97))
          fg = std::to_string(c);
        else if (c == 39)
          fg = "d";
        else if ((c >= 40 && c <= 47) || (c >= 100 && c <= 107))
          bg = std::to_string(c);
        else if (c == 49)
          bg = "d";
        else if (c == 38 || c == 48) {
          std::string v;
          size_t take = k + 1 < p.size() && p[k + 1] == 5 ? 2 : 4;
          for (size_t j = 1; j <= take && k + j < p.size(); ++j)
            v += std::to_string(p[k + j]) + ":";
          (c == 38 ? fg : bg) = v;
          k += take;
        }
      }
      i = end + 1;
      continue;
    }
    size_t len = std::max<size_t>(1, platform::DecodeUtf8(std::string_view(line).substr(i)).size);
    looks.push_back(fg + "/" + bg + (reverse ? "/r" : "") + (bold ? "/b" : "") + " " +
                    line.substr(i, len));
    i += len;
  }
  return looks;
}

std::string WithoutRow(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line, out;
  for (int r = 1; std::getline(in, line); ++r)
    if (r != row) out += line + "\n";
  return out;
}

class MenuTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    session_ = std::make_unique<TmuxSession>(MENU_DEMO, "/tmp");
    ASSERT_TRUE(session_->WaitFor("result: ready")) << session_->Last();
  }
  // Waits until the coloured screen passes test; the last screen seen.
  template <typename Test>
  bool WaitColoured(Test test, std::string& screen) {
    for (int t = 0; t < 8000; t += 50) {
      screen = session_->Screen(true);
      if (test(screen)) return true;
      usleep(50 * 1000);
    }
    return false;
  }
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(MenuTerminal, KeyboardOpensMarksChoosesAndPutsTheScreenBack) {
  TmuxSession& s = *session_;
  const std::string before = s.Screen(true);
  // Edit's access letter E is in column 11, the next cell of its text in 13.
  auto marked = [](const std::string& screen) {
    auto looks = RowLooks(screen, 1);
    return looks.size() >= 13 &&
           looks[10].substr(0, looks[10].find(' ')) != looks[12].substr(0, looks[12].find(' '));
  };
  ASSERT_FALSE(marked(before));
  std::string screen;
  s.Keys("F10");
  EXPECT_TRUE(WaitColoured(marked, screen)) << screen;

  s.Keys("Escape");
  EXPECT_TRUE(WaitColoured([&](const std::string& sc) { return sc == before; }, screen)) << screen;

  s.Keys("M-f");
  ASSERT_TRUE(s.WaitFor("O Open")) << s.Last();
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("result: menu 1,1")) << s.Last();
  EXPECT_EQ(WithoutRow(s.Screen(true), 24), WithoutRow(before, 24));

  s.Keys("F10");
  EXPECT_TRUE(WaitColoured(marked, screen)) << screen;
  s.Keys("Right");
  s.Keys("Down");
  ASSERT_TRUE(s.WaitFor("P Paste")) << s.Last();
  s.Keys("Down");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("result: menu 2,2")) << s.Last();
}

TEST_F(MenuTerminal, MousePressDragReleaseChooses) {
  TmuxSession& s = *session_;
  const std::string before = s.Screen(true);
  s.Bytes("\x1b[<0;11;1M");  // press on Edit
  ASSERT_TRUE(s.WaitFor("C Copy")) << s.Last();
  // Each drag is let through to the screen before the next report: the
  // driver keeps only the pointer's last place, so a drag and the release
  // read together would leave no item current at the release.
  const std::string open = s.Screen(true);
  auto only_current = [&](int row) {  // Copy is on row 3, Paste on row 4
    return [&, row](const std::string& sc) {
      for (int r : {3, 4})
        if ((ScreenRow(sc, r) != ScreenRow(open, r)) != (r == row)) return false;
      return true;
    };
  };
  std::string screen;
  s.Bytes("\x1b[<32;12;3M");  // drag to Copy, then to Paste
  ASSERT_TRUE(WaitColoured(only_current(3), screen)) << screen;
  s.Bytes("\x1b[<32;12;4M");
  ASSERT_TRUE(WaitColoured(only_current(4), screen)) << screen;
  s.Bytes("\x1b[<0;12;4m");  // release
  ASSERT_TRUE(s.WaitFor("result: menu 2,2")) << s.Last();
  // The pointer back where it started (its cell shows in reverse).
  s.Bytes("\x1b[<35;1;1M");
  auto back = [&](const std::string& sc) { return WithoutRow(sc, 24) == WithoutRow(before, 24); };
  EXPECT_TRUE(WaitColoured(back, screen)) << screen;

  // Released outside the pull-down: nothing is chosen, the screen is back.
  s.Bytes("\x1b[<0;3;1M");
  ASSERT_TRUE(s.WaitFor("O Open")) << s.Last();
  s.Bytes("\x1b[<32;40;15M");
  s.Bytes("\x1b[<0;40;15m");
  s.Bytes("\x1b[<35;1;1M");
  EXPECT_TRUE(WaitColoured(back, screen)) << screen;
  EXPECT_NE(screen.find("result: menu 2,2"), std::string::npos);
}

}  // namespace
