// velk -> VELKV -> VELK.EXE and VELKV's manual item, in tmux.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/suite_terminal.h"

namespace {

using testsupport::TmuxSession;

// The processes the pane's shell started: their ids and program files.
struct Child {
  int pid;
  std::string program;
};
std::vector<Child> ChildrenOfThePane(TmuxSession& t) {
  std::string shell = t.Tmux("display -p '#{pane_pid}'");
  while (!shell.empty() && shell.back() == '\n') shell.pop_back();
  std::vector<Child> children;
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(e.path() / "stat");
    std::string line;
    if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    std::string state, parent;
    rest >> state >> parent;
    std::error_code ec;
    if (parent == shell)
      children.push_back({std::atoi(e.path().filename().c_str()),
                          std::filesystem::read_symlink(e.path() / "exe", ec).filename()});
  }
  return children;
}

// Follows the suite's programs as they hand over to one another in a terminal, by typing keys and
// waiting for text on the screen. SetUp writes a file of 40 kanji lines, and Start opens it
// through velk; the last test runs velke directly instead.
struct Chain : testsupport::SuiteInTerminal {
  std::string file;

  void SetUp() override {
    SuiteInTerminal::SetUp();
    // A skip in the base SetUp returns from that function only, so this one has to stop by itself.
    if (IsSkipped()) return;
    file = dir.Write("notes.txt", testsupport::KanjiLines(40));
  }
  std::unique_ptr<TmuxSession> Start() { return StartVelk(testsupport::ShellQuote(file)); }
};

TEST_F(Chain, ViewerShowsTheFileAndQuitReturnsToTheMainProgram) {
  auto t = Start();
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  ASSERT_TRUE(t->WaitFor("NOTES.TXT")) << t->Last();
  EXPECT_NE(t->Last().find("  41 /    1"), std::string::npos) << t->Last();
  EXPECT_NE(t->Last().find("漢字の行 1"), std::string::npos) << t->Last();
  t->Keys("Down Down");
  ASSERT_TRUE(t->WaitFor("  41 /    3")) << t->Last();
  t->Keys("F10");
  t->Keys("f");
  ASSERT_TRUE(t->WaitFor("Q: 終 了")) << t->Last();
  t->Keys("q");
  ASSERT_TRUE(t->WaitFor("stand-in for the main program VELK.EXE")) << t->Last();
  // Its menu comes last: the lines above it are all written by then.
  ASSERT_TRUE(t->WaitFor("  q  quit")) << t->Last();
  EXPECT_NE(t->Last().find("NOTES.TXT"), std::string::npos) << t->Last();
}

// velk FILE shows the file in velk's own process, without starting the
// viewer's program file; the manual (VELKD) and the way back run there too,
// each program afresh: the viewer is back at the top on the way back.
TEST_F(Chain, TheViewersOfVelkFileRunInVelksOwnProcess) {
  auto t = Start();
  ASSERT_TRUE(t->WaitFor("漢字の行 1")) << t->Last();
  std::vector<Child> c = ChildrenOfThePane(*t);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].program, "velk");
  const int pid = c[0].pid;
  t->Keys("Down Down");
  ASSERT_TRUE(t->WaitFor("  41 /    3")) << t->Last();
  t->Keys("M-m");
  ASSERT_TRUE(t->WaitFor("M: マニュアル")) << t->Last();
  t->Keys("m");
  ASSERT_TRUE(t->WaitFor("目　　次")) << t->Last();
  c = ChildrenOfThePane(*t);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].pid, pid);
  t->Keys("M-a");
  ASSERT_TRUE(t->WaitFor("Q 終了")) << t->Last();
  t->Keys("q");
  ASSERT_TRUE(t->WaitFor("  41 /    1")) << t->Last();
  c = ChildrenOfThePane(*t);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].pid, pid);
}

// A signal to the process the viewer runs in gives the terminal back, also
// after a program start in that process (the manual).
TEST_F(Chain, ASignalToTheViewerOfVelkFileRestoresTheTerminal) {
  for (bool after_a_start : {false, true}) {
    SCOPED_TRACE(after_a_start ? "after a start in the process" : "the first program");
    auto t = Start();
    ASSERT_TRUE(t->WaitFor("漢字の行 1")) << t->Last();
    if (after_a_start) {
      t->Keys("M-m");
      ASSERT_TRUE(t->WaitFor("M: マニュアル")) << t->Last();
      t->Keys("m");
      ASSERT_TRUE(t->WaitFor("目　　次")) << t->Last();
    }
    std::vector<Child> c = ChildrenOfThePane(*t);
    ASSERT_EQ(c.size(), 1u);
    kill(c[0].pid, SIGTERM);
    ASSERT_TRUE(t->WaitFor("[exited")) << t->Last();
    EXPECT_EQ(t->Last().find("<menu=GRPH>"), std::string::npos) << "the alternate screen stayed";
  }
}

TEST_F(Chain, ManualWithoutTheDocumentProgramReportsAndLeavesTheTerminalUsable) {
  auto t = Start();
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  std::filesystem::remove(std::filesystem::path(home) / "VELKD.EXE");
  t->Keys("M-m");
  ASSERT_TRUE(t->WaitFor("M: マニュアル")) << t->Last();
  t->Keys("m");
  ASSERT_TRUE(t->WaitFor("[exited")) << t->Last();
  // The report names the program that made it.
  EXPECT_NE(t->Last().find("VELKV.EXE: Error 53: File not found"), std::string::npos) << t->Last();
  EXPECT_EQ(t->Last().find("<menu=GRPH>"), std::string::npos)
      << "the emulated screen was not taken down";
}

// The terminal's answer to the suite's query, come too late for the suite,
// is no input at the main program's prompt.
TEST_F(Chain, ALateTerminalAnswerIsNoInputAtTheMainProgramsPrompt) {
  auto t = StartVelk("");
  ASSERT_TRUE(t->WaitFor("q  quit")) << t->Last();
  t->Bytes("\x1b[?62;22cq\r");
  EXPECT_TRUE(t->WaitFor("[exited 0]")) << t->Last();
}

TEST_F(Chain, WithoutMemoryFilesPrivateFilesCarryTheBlockAndTheScreen) {
  // As on a system without memfd_create: the screen's output collection, the
  // block and the screen go through private files, none of which stays.
  std::filesystem::path tmp = dir.path() / "tmp";
  std::filesystem::create_directory(tmp);
  auto t =
      StartVelk(testsupport::ShellQuote(file), {"VELK_MEMORY_FILES=0", "TMPDIR=" + tmp.string()});
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  ASSERT_TRUE(t->WaitFor("漢字の行 1")) << t->Last();
  t->Keys("M-m");
  ASSERT_TRUE(t->WaitFor("M: マニュアル")) << t->Last();
  t->Keys("m");
  ASSERT_TRUE(t->WaitFor("目　　次")) << t->Last();
  t->Keys("M-a");
  ASSERT_TRUE(t->WaitFor("Q 終了")) << t->Last();
  t->Keys("q");
  ASSERT_TRUE(t->WaitFor("漢字の行 1")) << t->Last();
  t->Keys("F10");
  t->Keys("f");
  ASSERT_TRUE(t->WaitFor("Q: 終 了")) << t->Last();
  t->Keys("q");
  ASSERT_TRUE(t->WaitFor("stand-in for the main program VELK.EXE")) << t->Last();
  EXPECT_NE(t->Last().find("NOTES.TXT"), std::string::npos) << t->Last();
  EXPECT_TRUE(std::filesystem::is_empty(tmp)) << "a private file stayed behind";
}

TEST_F(Chain, AProgramThatEndsByItselfLeavesItsLastScreen) {
  // VELKE with nothing to do and no VELK.EXE to return to ends with its
  // message, which stays readable once the terminal is given back.
  std::string velke = std::string(VELK_BIN_DIR) + "/velke";
  if (!std::filesystem::exists(velke)) GTEST_SKIP() << "velke is not built";
  TmuxSession t(velke, dir.path().string());
  ASSERT_TRUE(t.WaitFor("[exited")) << t.Last();
  EXPECT_NE(t.Last().find("チェインするファイルがありません"), std::string::npos) << t.Last();
}

}  // namespace
