// One screen for the whole suite, in tmux: outside programs run inside the
// emulated screen and what they leave stays; a message written before a
// program start survives it; the terminal's answers never reach anyone as
// typed input. The outside programs are probes: shell scripts on the PATH.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Eventually;
using testsupport::ScreenRow;
using testsupport::ShellQuote;
using testsupport::TmuxSession;

struct OneScreen : ::testing::Test {
  testsupport::TempDir dir;
  std::string home = (dir.path() / "home").string();

  void SetUp() override {
    if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    fs::create_directories(home);
    Ini({"vi", "less", "C:\\", "calprobe", "keyprobe", "head", "TXT", "", "", "LOG", "", "", "0"});
  }
  // VELK.INI's thirteen items.
  void Ini(const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& i : items) s += i + "\r\n";
    dir.Write("home/VELK.INI", s);
  }
  void Probe(const std::string& name, const std::string& script) {
    std::string path = dir.Write("bin/" + name, "#!/bin/sh\n" + script);
    chmod(path.c_str(), 0755);
  }
  std::unique_ptr<TmuxSession> Velk(const std::string& args, std::vector<std::string> env = {}) {
    const char* path = std::getenv("PATH");
    env.push_back("PATH=" + (dir.path() / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"));
    env.push_back("VELK_HOME=" + home);
    return std::make_unique<TmuxSession>(std::string(VELK_BIN_DIR) + "/velk " + args,
                                         dir.path().string(), env);
  }
  // The DOS name of a host file, as VELK.INI names a program.
  static std::string DosName(const std::string& host) {
    platform::Headless hl;
    platform::System m(&hl);
    return m.dos().DosPath(host);
  }
  // VELKV on a two-line file, its calendar ("A: カレンダー") just chosen.
  std::unique_ptr<TmuxSession> ViewerCalendar() {
    dir.Write("notes.txt", "first line\r\nsecond line\r\n");
    auto t = Velk("notes.txt");
    EXPECT_TRUE(t->WaitFor("first line")) << t->Last();
    t->Keys("M-a");
    EXPECT_TRUE(t->WaitFor("カレンダー")) << t->Last();
    t->Keys("a");
    return t;
  }
  static std::string Modes(TmuxSession& s) {
    return s.Tmux(
        "display -p '#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag}'");
  }
};

TEST_F(OneScreen, CalendarLineStaysOnRowThreeAfterTheViewerRedraws) {
  Probe("calprobe", "printf '\\033[3;1HCALENDAR PROBE ON ROW 3'\n");
  auto t = ViewerCalendar();
  ASSERT_FALSE(HasFailure());
  // The viewer has drawn its screen again: the status row and the text.
  ASSERT_TRUE(Eventually([&] {
    std::string s = t->Screen();
    return ScreenRow(s, 3).rfind("CALENDAR PROBE ON ROW 3", 0) == 0 &&
           s.find("カレンダー") == std::string::npos && s.find("first line") != std::string::npos;
  })) << t->Screen();
  EXPECT_NE(ScreenRow(t->Screen(), 2).find("NOTES.TXT"), std::string::npos) << t->Screen();
  EXPECT_EQ(Modes(*t).substr(0, 1), "1");  // never left the emulated screen
}

TEST_F(OneScreen, TheBundledCalendarLeavesThisWeekOnRowThree) {
  fs::remove(dir.path() / "home/VELK.INI");  // velk writes its default one
  auto t = ViewerCalendar();
  ASSERT_FALSE(HasFailure());
  // This week's line (velk calendar) on row 3, today in brackets.
  ASSERT_TRUE(Eventually([&] {
    std::string row = ScreenRow(t->Screen(), 3);
    return row.find("年") != std::string::npos && row.find("[") != std::string::npos &&
           row.find("]") != std::string::npos;
  })) << t->Screen();
  EXPECT_NE(t->Screen().find("first line"), std::string::npos) << t->Screen();
}

TEST_F(OneScreen, EditorTypedIntoInsideTheEmulatedScreen) {
  // A full-screen editor: its own screen, a prompt, the line typed goes into
  // the file, its screen goes away again.
  Probe("edprobe",
        "printf '\\033[?1049h\\033[H\\033[2J\\033[7mEDPROBE\\033[0m size %s term %s\\r\\nEDIT> ' "
        "\"$(stty size)\" \"$TERM\"\n"
        "read -r line\nprintf '%s\\r\\n' \"$line\" > \"$1\"\nprintf '\\033[?1049l'\n");
  Ini({DosName((dir.path() / "bin/edprobe").string()), "less", "C:\\", "cal", "", "", "", "", "",
       "", "", "", "0"});
  dir.Write("home/TEMP.TMP", "old\r\n");
  auto t = Velk("start VELKE.EXE --mode -1");
  ASSERT_TRUE(t->WaitFor("EDIT>")) << t->Last();
  EXPECT_NE(t->Last().find("EDPROBE size 25 80 term xterm-256color"), std::string::npos)
      << t->Last();
  EXPECT_EQ(Modes(*t).substr(0, 1), "1");
  t->Keys("-l '日本語 typed in'");
  ASSERT_TRUE(t->WaitFor("EDIT> 日本語 typed in")) << t->Last();  // echoed by its terminal
  t->Keys("Enter");
  ASSERT_TRUE(t->WaitFor("stand-in for the main program")) << t->Last();
  ASSERT_TRUE(t->WaitFor("1: 日本語 typed in")) << t->Last();  // edited lines count from 1
}

TEST_F(OneScreen, MessageBeforeAProgramStartStaysVisible) {
  // Too short a VELK.INI: VELKE says it cannot start the editor and goes back
  // to the main program at once.
  dir.Write("home/VELK.INI", "vi\r\nless\r\n");
  auto t = Velk("start VELKE.EXE --mode -1");
  ASSERT_TRUE(t->WaitFor("stand-in for the main program")) << t->Last();
  EXPECT_NE(t->Last().find("外部エデッタが起動できません"), std::string::npos) << t->Last();
  EXPECT_EQ(Modes(*t), "0 0 0 1\n");
}

// The terminal answers the programs' start-up query; the probe, run by VELKE as
// the group program, must read exactly what was typed.
TEST_F(OneScreen, TerminalAnswersNeverReachAnOutsideProgram) {
  Probe("keyprobe", "stty raw -echo\necho KEYPROBE READY\nhead -c 6 > " +
                        ShellQuote(home + "/KEYS.OUT") + "\n");
  for (const char* in_screen : {"1", "0"}) {
    SCOPED_TRACE(std::string("VELK_OUTSIDE_IN_SCREEN=") + in_screen);
    fs::remove(fs::path(home) / "KEYS.OUT");
    auto t = Velk("start VELKE.EXE --mode 1 --name NOTE.TXT",
                  {std::string("VELK_OUTSIDE_IN_SCREEN=") + in_screen});
    ASSERT_TRUE(t->WaitFor("KEYPROBE READY")) << t->Last();
    t->Keys("-l 'ab1 xy'");
    ASSERT_TRUE(t->WaitFor("stand-in for the main program")) << t->Last();
    EXPECT_EQ(dir.Read("home/KEYS.OUT"), "ab1 xy");
    // Nor the main program's prompt: its first answer is the user's.
    t->Keys("q Enter");
    ASSERT_TRUE(t->WaitFor("[exited 0]")) << t->Last();
    EXPECT_EQ(t->Last().find("1;2c"), std::string::npos) << t->Last();
  }
}

TEST_F(OneScreen, MouseAndResizesReachTheOutsideProgram) {
  // The probe asks for SGR mouse reports, records one, then waits to be told
  // of a change of size.
  Probe("keyprobe",
        "cd " + ShellQuote(home) +
            "\ntrap 'echo WINCH > WINCH.OUT; exit 0' WINCH\nstty raw -echo\n"
            "printf '\\033[?1000h\\033[?1006h'\necho MOUSEPROBE READY\nhead -c 10 > MOUSE.OUT\n"
            "echo MOUSE TAKEN\nsleep 30 & wait $!\n");
  auto t = Velk("start VELKE.EXE --mode 1 --name NOTE.TXT");
  ASSERT_TRUE(t->WaitFor("MOUSEPROBE READY")) << t->Last();
  t->Bytes("\x1b[<0;10;5M");  // a left press at column 10, row 5
  ASSERT_TRUE(t->WaitFor("MOUSE TAKEN")) << t->Last();
  EXPECT_EQ(dir.Read("home/MOUSE.OUT"), "\x1b[<0;10;5M");
  t->Tmux("resize-window -x 100 -y 30");
  ASSERT_TRUE(t->WaitFor("stand-in for the main program")) << t->Last();
  EXPECT_EQ(dir.Read("home/WINCH.OUT"), "WINCH\n");
}

}  // namespace
