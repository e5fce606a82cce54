// The terminal back end in a real terminal: a program on it runs in a
// detached tmux session of 80 x 25, is typed at and read back.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux.h"

namespace {

using testsupport::TmuxSession;

class TmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
  static std::string Row(const std::string& screen, int row) {
    size_t start = 0;
    for (int r = 1; r < row && start != std::string::npos; ++r) {
      start = screen.find('\n', start);
      if (start != std::string::npos) ++start;
    }
    if (start == std::string::npos) return "";
    return screen.substr(start, screen.find('\n', start) - start);
  }
  // Types keys, then waits for the key row to show what the program got.
  bool Expect(TmuxSession& s, const std::string& keys, const std::string& shown) {
    s.Keys(keys);
    return s.WaitFor(shown, 4000);
  }
  // tmux's own view of the pane's modes.
  static std::string Modes(TmuxSession& s) {
    return s.Tmux("display -p '#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag}'");
  }
};

TEST_F(TmuxTest, ShowsShiftJisTextFramesAndColours) {
  TmuxSession s(TERM_PROBE, "/tmp");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  std::string screen = s.Screen();
  EXPECT_EQ(Row(screen, 1).rfind("PROBE READY 日本語のテキスト ｶﾀｶﾅ", 0), 0u) << screen;
  // A line longer than the screen goes on in the next row.
  EXPECT_EQ(Row(screen, 2).rfind("長い行:0123456789", 0), 0u);
  EXPECT_EQ(Row(screen, 2).size(), std::string("長い行:").size() + 73);
  EXPECT_FALSE(Row(screen, 3).empty());
  EXPECT_EQ(Row(screen, 5), "┌─────┐");  // four characters in eight cells
  EXPECT_EQ(Row(screen, 6), "┌──┐");
  std::string colours = s.Screen(true);
  std::string row7 = Row(colours, 7), row20 = Row(colours, 20);
  EXPECT_NE(row7.find("31m"), std::string::npos) << row7;   // red text
  EXPECT_NE(row7.find("43m"), std::string::npos) << row7;   // reverse yellow
  EXPECT_NE(row20.find("45m"), std::string::npos) << row20; // magenta plane
  EXPECT_EQ(Modes(s).substr(0, 5), "1 1 1");  // alternate screen, mouse, SGR
}

TEST_F(TmuxTest, KeysArriveAsPc98KeyStrings) {
  TmuxSession s(TERM_PROBE, "/tmp");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  struct Case {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"Down", "KEY 00 50"},   {"Up", "KEY 00 48"},     {"Right", "KEY 00 4D"},
      {"Left", "KEY 00 4B"},   {"NPage", "KEY 00 51"},  {"PPage", "KEY 00 49"},
      {"Home", "KEY 00 47"},   {"End", "KEY 00 4F"},    {"IC", "KEY 00 52"},
      {"DC", "KEY 00 53"},     {"F1", "KEY 00 3B"},     {"F5", "KEY 00 3F"},
      {"S-F1", "KEY 00 54"},   {"Tab", "KEY 09"},       {"BTab", "KEY 00 0F"},
      {"Enter", "KEY 0D"},     {"BSpace", "KEY 08"},    {"C-Home", "KEY 00 77"},
      {"C-End", "KEY 00 75"},  {"a", "KEY 61"},         {"Escape", "KEY 1B"},
  };
  for (const Case& c : cases) EXPECT_TRUE(Expect(s, c.keys, c.shown)) << c.keys << "\n" << s.Last();
  // Typed-in Japanese (as from an input method): one two-byte key string each.
  EXPECT_TRUE(Expect(s, "-l 日", "KEY 93 FA")) << s.Last();
  EXPECT_TRUE(Expect(s, "-l ｱ", "KEY B1")) << s.Last();
  // The cursor keys move the cursor.
  s.Keys("Down Down Right");
  EXPECT_TRUE(s.WaitFor("POS 12 2")) << s.Last();
}

TEST_F(TmuxTest, GrphFromFunctionKeysAndAlt) {
  TmuxSession s(TERM_PROBE, "/tmp");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  EXPECT_TRUE(Expect(s, "F10", "GRPH 1")) << s.Last();
  EXPECT_TRUE(Expect(s, "F9", "GRPH 2")) << s.Last();
  // Alt + F: GRPH down, then the key with its scan code while it is held.
  EXPECT_TRUE(Expect(s, "M-f", "GRPH+SCAN 20")) << s.Last();
  EXPECT_TRUE(Expect(s, "M-q", "GRPH+SCAN 10")) << s.Last();
  // Esc right after is the Esc key, not Alt.
  EXPECT_TRUE(Expect(s, "Escape", "KEY 1B")) << s.Last();
}

TEST_F(TmuxTest, MouseReportsBecomeDriverPositions) {
  TmuxSession s(TERM_PROBE, "/tmp");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  s.Hex("1b 5b 3c 30 3b 31 30 3b 35 4d");  // ESC [ < 0 ; 10 ; 5 M: left press
  EXPECT_TRUE(s.WaitFor("MOUSE 5 10 1")) << s.Last();
  s.Hex("1b 5b 3c 33 32 3b 32 30 3b 38 4d");  // drag to column 20, row 8
  EXPECT_TRUE(s.WaitFor("MOUSE 8 20 1")) << s.Last();
  s.Hex("1b 5b 3c 30 3b 32 30 3b 38 6d");  // release
  EXPECT_TRUE(s.WaitFor("MOUSE 8 20 0")) << s.Last();
}

TEST_F(TmuxTest, TerminalIsGivenBackAfterSigterm) {
  TmuxSession s(std::string(TERM_PROBE) + "; stty -a | grep -o ' icanon' | sed 's/^/STTY/'", "/tmp");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  std::string pid = Row(s.Screen(), 22).substr(4);
  ASSERT_FALSE(pid.empty());
  kill(std::stoi(pid), SIGTERM);
  ASSERT_TRUE(s.WaitFor("STTY icanon")) << s.Last();
  EXPECT_EQ(Modes(s), "0 0 0 1\n");  // main screen, no mouse, cursor shown
  EXPECT_EQ(s.Last().find("PROBE READY"), std::string::npos);
}

TEST_F(TmuxTest, NormalEndGivesTheTerminalBack) {
  TmuxSession s(TERM_PROBE, "/tmp");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  s.Keys("q");
  ASSERT_TRUE(s.WaitFor("[exited 0]")) << s.Last();
  EXPECT_EQ(Modes(s), "0 0 0 1\n");
}

TEST_F(TmuxTest, OutsideProgramGetsTheNormalTerminal) {
  TmuxSession s(TERM_PROBE, "/tmp");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  s.Keys("!");
  ASSERT_TRUE(s.WaitFor("OUTSIDE-RAN")) << s.Last();
  EXPECT_TRUE(s.WaitFor(" icanon")) << s.Last();
  EXPECT_EQ(Modes(s).substr(0, 5), "0 0 0");
  s.Keys("Enter");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  EXPECT_EQ(Modes(s).substr(0, 5), "1 1 1");
  EXPECT_TRUE(Expect(s, "Down", "KEY 00 50")) << s.Last();
}

TEST_F(TmuxTest, SmallTerminalShowsAMessageUntilLargeEnough) {
  TmuxSession s(TERM_PROBE, "/tmp");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  s.Tmux("resize-window -x 60 -y 20");
  ASSERT_TRUE(s.WaitFor("needs a terminal of 80 x 25")) << s.Last();
  s.Tmux("resize-window -x 100 -y 30");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  EXPECT_EQ(Row(s.Screen(), 1).rfind("PROBE READY", 0), 0u);  // top left
}

}  // namespace
