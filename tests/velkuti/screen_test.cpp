// VELKUTI's screen in tmux with the outside tools inside it: the repair
// tool's messages stay above VELKUTI's, the frame round the menu shows in
// cyan, and tools that misbehave leave the screen and the terminal intact.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "tests/velkuti/velkuti_terminal.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Eventually;
using testsupport::TmuxSession;

struct VelkutiScreen : velkuti_test::VelkutiInTerminal {
  // The repair tool.
  void Repair(const std::string& script) { Tool("isamrepr", script); }
  std::unique_ptr<TmuxSession> Start() {
    auto t = std::make_unique<TmuxSession>(Command(), dir.path().string(), Env());
    EXPECT_TRUE(t->WaitFor("対象ファイル名　DATA.DAT")) << t->Last();
    return t;
  }
  // The row of the screen that holds text; 0 when none does.
  static int RowOf(const std::string& screen, const std::string& text) {
    size_t at = screen.find(text);
    if (at == std::string::npos) return 0;
    int row = 1;
    for (size_t i = 0; i < at; ++i) row += screen[i] == '\n';
    return row;
  }
  static std::string Modes(TmuxSession& s) {
    return s.Tmux(
        "display -p '#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag}'");
  }
  // Back to the menu, then out; the terminal must be the shell's again.
  // The menu clears rows 8 to 25 only: a tool that left the cursor higher
  // up (a reset, say) has VELKUTI's messages above, where they stay.
  static void Quit(TmuxSession& t) {
    t.Keys("Space");
    ASSERT_TRUE(Eventually([&] {
      std::string s = t.Screen();
      size_t menu = s.find("対象ファイル名　DATA.DAT");
      return menu != std::string::npos && s.find("なにかキー", menu) == std::string::npos;
    })) << t.Screen();
    t.Keys("Down Down Enter");
    ASSERT_TRUE(t.WaitFor("[exited 0]")) << t.Last();
    EXPECT_EQ(Modes(t), "0 0 0 1\n");
  }
};

TEST_F(VelkutiScreen, RepairToolsMessagesStayAboveVelkutisLines) {
  Repair("echo \"REPAIR TOOL: checking $1\"\necho 'REPAIR TOOL: 3 records mended'\n");
  auto t = Start();
  t->Keys("Enter");
  ASSERT_TRUE(t->WaitFor("なにかキーを押して下さい")) << t->Last();
  std::string s = t->Last();
  int tool = RowOf(s, "    REPAIR TOOL: checking"),
      mended = RowOf(s, "REPAIR TOOL: 3 records mended");
  int done = RowOf(s, "終了しました　メッセージの確認をして下さい"),
      ok = RowOf(s, "Repair of DATA.DAT completed");
  ASSERT_GT(tool, 0) << s;  // where VELKUTI put the cursor, column 5
  EXPECT_EQ(mended, tool + 1) << s;
  EXPECT_EQ(done, mended + 2) << s;  // after VELKUTI's empty line
  EXPECT_EQ(ok, done + 1) << s;
  EXPECT_EQ(Modes(*t).substr(0, 5), "1 1 1");
  Quit(*t);
}

TEST_F(VelkutiScreen, FrameRoundTheMenuShowsInCyan) {
  Repair("true\n");
  auto t = Start();
  // Rows 10 and 19, columns 26 to 56: the plane's outline (200,144)-(440,288).
  std::string colours = t->Screen(true);
  size_t row10 = 0;
  for (int r = 1; r < 10; ++r) row10 = colours.find('\n', row10) + 1;
  std::string line = colours.substr(row10, colours.find('\n', row10) - row10);
  EXPECT_NE(line.find("\x1b[36m┌───"), std::string::npos) << line;
  EXPECT_NE(line.find("─┐"), std::string::npos) << line;
  std::string plain = t->Screen();
  EXPECT_EQ(RowOf(plain, "└─────"), 19) << plain;
  EXPECT_NE(plain.find("│   ファイルの修復処理"), std::string::npos) << plain;
  t->Keys("Enter");
  ASSERT_TRUE(t->WaitFor("なにかキーを押して下さい")) << t->Last();
  Quit(*t);
}

// Tools that misbehave: each leaves VELKUTI's screen and the terminal whole.
TEST_F(VelkutiScreen, MisbehavingToolsLeaveTheScreenAndTerminalIntact) {
  struct Case {
    const char* name;
    std::string script;
    const char* keys;  // typed while the tool runs ("" for none)
  } cases[] = {
      {"binary garbage", "cat GARBAGE.BIN\n", ""},
      {"terminal reset", "printf 'RESETTING\\033c'\n", ""},
      {"10 MB", "yes 'ten megabytes of output' | head -c 10000000\n", ""},
      {"terminal modes",
       "printf '\\033]0;TITLE FROM TOOL\\007\\033[?1049h\\033[?1000h\\033[?1006h\\033[8;50;200t"
       "\\033[?25l\\033[2J MODES CHANGED\\n'\n",
       ""},
      {"until Ctrl+C", "echo WAITING FOR CTRL-C\nsleep 600\n", "C-c"},
      {"background child", "sleep 600 &\necho CHILD LEFT\n", ""},
      {"closes its terminal", "echo CLOSING\nexec 0<&- 1>&- 2>&-\nsleep 1\n", ""},
  };
  // The same bytes at every run, so that what they do is seen again.
  std::mt19937 random(9801);
  std::string garbage(300000, '\0');
  for (char& b : garbage) b = static_cast<char>(random() & 0xFF);
  dir.Write("GARBAGE.BIN", garbage);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Repair(c.script);
    auto t = Start();
    std::string title = t->Tmux("display -p '#{pane_title}'");
    t->Keys("Enter");
    if (*c.keys) {
      ASSERT_TRUE(t->WaitFor("WAITING FOR CTRL-C")) << t->Last();
      t->Keys(c.keys);
    }
    ASSERT_TRUE(t->WaitFor("なにかキーを押して下さい", 20000)) << t->Last();
    EXPECT_NE(t->Last().find("Repair of DATA.DAT"), std::string::npos) << t->Last();
    EXPECT_EQ(Modes(*t).substr(0, 5), "1 1 1");  // the suite's modes, not the tool's
    EXPECT_EQ(t->Tmux("display -p '#{pane_title}'"), title);
    EXPECT_EQ(t->Tmux("display -p '#{window_width}x#{window_height}'"), "80x25\n");
    Quit(*t);
  }
}

}  // namespace
