// velk -> VELKV -> VELK.EXE and VELKV's manual item, in tmux.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/sjis.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

using testsupport::TmuxSession;

struct Chain : ::testing::Test {
  testsupport::TempDir dir;
  std::string home = (dir.path() / "home").string();
  std::string file;

  void SetUp() override {
    if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    std::string text;
    for (int i = 1; i <= 40; ++i) text += platform::Sjis("漢字の行 ") + std::to_string(i) + "\r\n";
    file = dir.Write("notes.txt", text);
  }
  std::unique_ptr<TmuxSession> Start() {
    return std::make_unique<TmuxSession>(std::string(VELK_BIN_DIR) + "/velk " + testsupport::ShellQuote(file),
                                         dir.path().string(), std::vector<std::string>{"VELK_HOME=" + home});
  }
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
  EXPECT_EQ(t->Last().find("<menu=GRPH>"), std::string::npos) << "the emulated screen was not taken down";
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
