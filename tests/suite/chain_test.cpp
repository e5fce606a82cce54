// velk -> VELKV -> VELK.EXE and VELKV's manual item, in tmux.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/suite_terminal.h"

namespace {

using testsupport::TmuxSession;

struct Chain : testsupport::SuiteInTerminal {
  std::string file;

  void SetUp() override {
    SuiteInTerminal::SetUp();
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

TEST_F(Chain, ManualWithoutTheDocumentProgramReportsAndLeavesTheTerminalUsable) {
  auto t = Start();
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  std::filesystem::remove(std::filesystem::path(home) / "VELKD.EXE");
  t->Keys("M-m");
  ASSERT_TRUE(t->WaitFor("M: マニュアル")) << t->Last();
  t->Keys("m");
  ASSERT_TRUE(t->WaitFor("[exited")) << t->Last();
  EXPECT_NE(t->Last().find("Error 53: File not found"), std::string::npos) << t->Last();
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
