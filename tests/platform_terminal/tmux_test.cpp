// The terminal back end in a real terminal: a program on it runs in a
// detached tmux session of 80 x 25, is typed at and read back.
#include "tests/support/tmux.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>

#include "platform/text/sjis.h"
#include "tests/support/temp_dir.h"

namespace {

using testsupport::Eventually;
using testsupport::TmuxSession;

class TmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
  static std::string Row(const std::string& screen, int row) {
    return testsupport::ScreenRow(screen, row);
  }
  // Types keys, then waits for the key row to show what the program got.
  bool Expect(TmuxSession& s, const std::string& keys, const std::string& shown) {
    s.Keys(keys);
    return s.WaitFor(shown);
  }
  // tmux's own view of the pane's modes.
  static std::string Modes(TmuxSession& s) {
    return s.Tmux(
        "display -p '#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag}'");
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
  EXPECT_NE(row7.find("31m"), std::string::npos) << row7;    // red text
  EXPECT_NE(row7.find("43m"), std::string::npos) << row7;    // reverse yellow
  EXPECT_NE(row20.find("45m"), std::string::npos) << row20;  // magenta plane
  EXPECT_EQ(Modes(s).substr(0, 5), "1 1 1");                 // alternate screen, mouse, SGR
}

TEST_F(TmuxTest, KeysArriveAsPc98KeyStrings) {
  TmuxSession s(TERM_PROBE, "/tmp");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  struct Case {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"Down", "KEY 00 50"},  {"Up", "KEY 00 48"},    {"Right", "KEY 00 4D"},
      {"Left", "KEY 00 4B"},  {"NPage", "KEY 00 51"}, {"PPage", "KEY 00 49"},
      {"Home", "KEY 00 47"},  {"End", "KEY 00 4F"},   {"IC", "KEY 00 52"},
      {"DC", "KEY 00 53"},    {"F1", "KEY 00 3B"},    {"F5", "KEY 00 3F"},
      {"S-F1", "KEY 00 54"},  {"Tab", "KEY 09"},      {"BTab", "KEY 00 0F"},
      {"Enter", "KEY 0D"},    {"BSpace", "KEY 08"},   {"C-Home", "KEY 00 77"},
      {"C-End", "KEY 00 75"}, {"a", "KEY 61"},        {"Escape", "KEY 1B"},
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
  TmuxSession s(std::string(TERM_PROBE) + "; stty -a | grep -o ' icanon' | sed 's/^/STTY/'",
                "/tmp");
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

// A paste reaches the program as text only, and only where text is wanted:
// no Esc, Enter or key sequence from it, and nothing elsewhere.
TEST_F(TmuxTest, APasteIsTextWhereTextIsWantedAndNothingElsewhere) {
  TmuxSession s(TERM_PROBE, "/tmp");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  s.Tmux("set-buffer " + testsupport::ShellQuote("ab\r\x1b[Bq!\x1b"
                                                 "x\xE6\x97\xA5"));
  s.Tmux("paste-buffer -p");
  EXPECT_TRUE(Expect(s, "Down", "KEY 00 50")) << s.Last();  // the paste gave no key
  EXPECT_TRUE(Expect(s, "t", "KEY 74")) << s.Last();
  s.Tmux("paste-buffer -p");
  EXPECT_TRUE(s.WaitFor("TEXT ab[Bq!x" + platform::Utf8(platform::Sjis("日")))) << s.Last();
  EXPECT_TRUE(Expect(s, "Escape", "KEY 1B")) << s.Last();
  EXPECT_TRUE(Expect(s, "q", "[exited 0]")) << s.Last();
}

// An outside program that asks for bracketed paste gets the paste bracketed,
// its Esc and Enter inside.
TEST_F(TmuxTest, BracketedPasteReachesAnOutsideProgramThatAsksForIt) {
  TmuxSession s(TERM_PROBE, "/tmp");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  s.Keys("@");
  ASSERT_TRUE(s.WaitFor("PASTE ON")) << s.Last();
  s.Tmux("set-buffer " + testsupport::ShellQuote("x\ry"));
  s.Tmux("paste-buffer -p");
  s.Keys("Z");
  EXPECT_TRUE(s.WaitFor("1b 5b 32 30 30 7e 78 0d 79 1b 5b 32 30 31 7e 5a")) << s.Last();
}

TEST_F(TmuxTest, StopAndContinueUndoAndReapplyTheModes) {
  TmuxSession s("PS1='PROMPT$ ' bash --norc --noprofile -i", "/tmp");
  ASSERT_TRUE(s.WaitFor("PROMPT$")) << s.Last();
  s.Keys(std::string("'") + TERM_PROBE + "' Enter");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  s.Keys("C-z");
  ASSERT_TRUE(s.WaitFor("Stopped")) << s.Last();
  EXPECT_EQ(Modes(s), "0 0 0 1\n");
  s.Keys("fg Enter");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  EXPECT_EQ(Modes(s).substr(0, 5), "1 1 1");
  EXPECT_TRUE(Expect(s, "Down", "KEY 00 50")) << s.Last();
}

// vt100's cursor address carries padding ("$<5>"), which is no text; a
// terminal that cannot place its cursor is refused with a message.
TEST_F(TmuxTest, PlainTerminalsPaddingAndNoCursorAddressing) {
  {
    TmuxSession s(TERM_PROBE, "/tmp", {"TERM=vt100"});
    ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
    EXPECT_EQ(Row(s.Screen(), 1).rfind("PROBE READY", 0), 0u) << s.Last();
    EXPECT_EQ(s.Screen().find("$<"), std::string::npos) << s.Last();
  }
  TmuxSession s(TERM_PROBE, "/tmp", {"TERM=dumb"});
  ASSERT_TRUE(s.WaitFor("[exited 1]")) << s.Last();
  EXPECT_NE(s.Last().find("Cannot use this terminal (TERM=dumb): this terminal cannot place its "
                          "cursor"),
            std::string::npos)
      << s.Last();
}

// An encoding setting of no known form is told on stderr before the screen
// is set up.
TEST_F(TmuxTest, UnknownTextEncodingIsReported) {
  testsupport::TempDir dir;
  TmuxSession s(std::string(TERM_PROBE) + " 2>err.txt", dir.path().string(),
                {"VELK_TEXT_ENCODING=latin-1"});
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  EXPECT_NE(dir.Read("err.txt").find("VELK_TEXT_ENCODING=latin-1: not one of auto, sjis, utf-8 "
                                     "or euc-jp"),
            std::string::npos)
      << dir.Read("err.txt");
}

TEST_F(TmuxTest, SmallTerminalShowsAMessageUntilLargeEnough) {
  TmuxSession s(TERM_PROBE, "/tmp");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  s.Tmux("resize-window -x 60 -y 20");
  ASSERT_TRUE(s.WaitFor("needs a terminal of 80 x 25")) << s.Last();
  // Wrapped to the 60 columns, not cut.
  std::string text = s.Last();
  for (char& c : text) c = c == '\n' ? ' ' : c;
  EXPECT_NE(text.find("this one is 60 x 20. Please enlarge the window."), std::string::npos)
      << s.Last();
  s.Tmux("resize-window -x 100 -y 30");
  ASSERT_TRUE(s.WaitFor("PROBE READY")) << s.Last();
  EXPECT_EQ(Row(s.Screen(), 1).rfind("PROBE READY", 0), 0u);  // top left
}

#if defined(VELKV_BIN) && defined(VELK_BIN)
// The viewer itself, started by the main program's stand-in on a Shift-JIS
// file with kanji and lines longer than the screen.
class ViewerTmuxTest : public TmuxTest {
 protected:
  void SetUp() override {
    TmuxTest::SetUp();
    if (IsSkipped()) return;
    std::string text;
    for (int i = 1; i <= 80; ++i) {
      text += platform::Sjis("第" + std::to_string(i) + "行 日本語の文章です。");
      if (i % 3 == 0) text += std::string(100, 'x');
      text += "\r\n";
    }
    dir_.Write("TEST.TXT", text);
    session_ = std::make_unique<TmuxSession>(
        std::string(VELK_BIN) + " TEST.TXT", dir_.path().string(),
        std::vector<std::string>{"VELK_HOME=" + dir_.path().string() + "/home"});
    ASSERT_TRUE(session_->WaitFor("第1行 日本語の文章です。")) << session_->Last();
  }
  int CursorRow() { return std::stoi(session_->Tmux("display -p '#{cursor_y}'")) + 1; }
  // The viewer's process: the pane's shell's child.
  int ViewerPid() {
    std::string shell = session_->Tmux("display -p '#{pane_pid}'");
    std::ifstream in("/proc/" + std::to_string(std::stoi(shell)) + "/task/" +
                     std::to_string(std::stoi(shell)) + "/children");
    int pid = 0;
    in >> pid;
    return pid;
  }
  testsupport::TempDir dir_;
  std::unique_ptr<TmuxSession> session_;
};

TEST_F(ViewerTmuxTest, ShowsTheFileAndFollowsTheKeys) {
  TmuxSession& s = *session_;
  std::string screen = s.Screen();
  // Row 3 of the file is longer than the screen: it goes on in the next row.
  size_t third = screen.find("第3行 日本語の文章です。xxx");
  ASSERT_NE(third, std::string::npos) << screen;
  size_t next = screen.find('\n', third);
  EXPECT_EQ(screen.compare(next + 1, 10, std::string(10, 'x')), 0) << screen;
  // The cursor keys move the cursor.
  int row = CursorRow();
  s.Keys("Down Down");
  EXPECT_TRUE(Eventually([&] { return CursorRow() == row + 2; })) << CursorRow();
  s.Keys("Up");
  EXPECT_TRUE(Eventually([&] { return CursorRow() == row + 1; })) << CursorRow();
  // Page down: later lines.
  s.Keys("NPage");
  ASSERT_TRUE(s.WaitFor("第17行")) << s.Last();
  EXPECT_EQ(s.Last().find("第1行 "), std::string::npos) << s.Last();
  s.Keys("PPage");
  ASSERT_TRUE(s.WaitFor("第1行 ")) << s.Last();
  // Alt + F opens the first menu over the text; Esc closes it.
  s.Keys("M-f");
  ASSERT_TRUE(s.WaitFor("┌")) << s.Last();
  s.Keys("Escape");
  EXPECT_TRUE(Eventually([&] { return s.Screen().find("┌") == std::string::npos; })) << s.Screen();
}

TEST_F(ViewerTmuxTest, GrphFromF10OpensAndClosesTheMenu) {
  TmuxSession& s = *session_;
  auto frame_gone = [&] {
    return Eventually([&] { return s.Screen().find("┌") == std::string::npos; });
  };
  // The menu bar's row as drawn while no menu is active; marked (its access
  // letters in colour) while the menu bar has the keys.
  const std::string bar = Row(s.Screen(true), 1);
  auto bar_marked = [&](bool marked) {
    return Eventually([&] { return (Row(s.Screen(true), 1) != bar) == marked; });
  };
  // GRPH (F10) opens the menu bar and Down the first pull-down; GRPH pressed
  // and released alone (F9) closes the pull-down, and once more ends the menu.
  s.Keys("F10");
  ASSERT_TRUE(bar_marked(true)) << s.Screen(true);
  s.Keys("Down");
  ASSERT_TRUE(s.WaitFor("┌")) << s.Last();
  s.Keys("F9");
  EXPECT_TRUE(frame_gone()) << s.Screen();
  s.Keys("Down");
  ASSERT_TRUE(s.WaitFor("┌")) << s.Last();
  s.Keys("F10");
  EXPECT_TRUE(frame_gone()) << s.Screen();
  s.Keys("F10");
  ASSERT_TRUE(bar_marked(false)) << s.Screen(true);
  // The viewer takes keys again.
  s.Keys("NPage");
  EXPECT_TRUE(s.WaitFor("第17行")) << s.Last();
}

TEST_F(ViewerTmuxTest, TerminalIsGivenBackAfterSigterm) {
  TmuxSession& s = *session_;
  EXPECT_EQ(Modes(s).substr(0, 5), "1 1 1");
  int pid = ViewerPid();
  ASSERT_GT(pid, 0);
  kill(pid, SIGTERM);
  ASSERT_TRUE(s.WaitFor("[exited 143]")) << s.Last();
  EXPECT_EQ(Modes(s), "0 0 0 1\n");
  EXPECT_EQ(s.Last().find("第1行"), std::string::npos);
}
#endif

}  // namespace
