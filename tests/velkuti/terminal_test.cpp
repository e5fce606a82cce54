// The real VELKUTI in a real terminal, with stand-ins for the repair and
// compaction tools on the search path: each writes down its argument and ends
// with the status the test gives it.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ShellQuote;
using testsupport::TmuxSession;

using testsupport::Eventually;

struct VelkutiTerminal : ::testing::Test {
  testsupport::TempDir dir;

  void SetUp() override {
    if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    if (!fs::exists(VELKUTI_BINARY)) GTEST_SKIP() << "the program is not built";
    std::string ini;
    for (int i = 1; i <= 12; ++i) ini += "item" + std::to_string(i) + "\r\n";
    dir.Write("VELK.INI", ini + "DATA.DAT\r\n");
    Tool("isamrepr", "REPR.ARGS");
    Tool("isampack", "PACK.ARGS");
    Status(0);
  }
  void Tool(const std::string& name, const std::string& record) {
    std::string path = dir.Write("bin/" + name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + record +
                                                    "\necho " + name + " working\nexit $(cat STATUS)\n");
    chmod(path.c_str(), 0755);
  }
  void Status(int status) { dir.Write("STATUS", std::to_string(status) + "\n"); }
  std::string Command() const { return ShellQuote(VELKUTI_BINARY); }
  // The stand-in tools come first on the search path.
  std::vector<std::string> Env() const {
    const char* path = std::getenv("PATH");
    return {"PATH=" + (dir.path() / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"),
            "VELK_HOME=" + dir.path().string()};
  }
};

TEST_F(VelkutiTerminal, RepairAndPackRunTheToolsOnTheDataFile) {
  TmuxSession t(Command(), dir.path(), Env());
  ASSERT_TRUE(t.WaitFor("対象ファイル名　DATA.DAT")) << t.Screen();
  std::string menu = t.Screen();
  EXPECT_NE(menu.find("データファイル管理ユーティリティ"), std::string::npos) << menu;
  EXPECT_NE(menu.find("ファイルの修復処理"), std::string::npos) << menu;

  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("Repair of DATA.DAT completed successfully  正常終了です")) << t.Screen();
  EXPECT_NE(t.Screen().find("なにかキーを押して下さい"), std::string::npos);
  EXPECT_EQ(dir.Read("REPR.ARGS"), "DATA.DAT\n");

  t.Keys("Space");
  ASSERT_TRUE(Eventually([&] { return t.Screen().find("Repair of") == std::string::npos; }));
  t.Keys("Down");
  t.Keys("Enter");
  ASSERT_TRUE(Eventually([&] { return fs::exists(dir.path() / "PACK.ARGS"); }));
  ASSERT_TRUE(t.WaitFor("なにかキーを押して下さい")) << t.Screen();
  EXPECT_NE(t.Screen().find("終了しました　メッセージの確認をして下さい"), std::string::npos);
  EXPECT_EQ(t.Screen().find("Repair of"), std::string::npos);
  EXPECT_EQ(dir.Read("PACK.ARGS"), "DATA.DAT\n");

  t.Keys("Space");
  ASSERT_TRUE(Eventually([&] { return t.Screen().find("なにかキー") == std::string::npos; }));
  t.Keys("Down");
  t.Keys("Enter");
  EXPECT_TRUE(t.WaitFor("[exited 0]")) << t.Screen();
}

TEST_F(VelkutiTerminal, FailedRepairIsReportedAsAFailure) {
  Status(1);
  TmuxSession t(Command(), dir.path(), Env());
  ASSERT_TRUE(t.WaitFor("対象ファイル名")) << t.Screen();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("Repair of DATA.DAT failed (exit status 1)  異常終了しました")) << t.Screen();
  EXPECT_EQ(t.Screen().find("正常終了"), std::string::npos);
  EXPECT_EQ(dir.Read("REPR.ARGS"), "DATA.DAT\n");
}

TEST_F(VelkutiTerminal, MissingEnvironmentFileStaysOnScreenUntilAKey) {
  fs::remove(dir.path() / "VELK.INI");
  TmuxSession t(Command(), dir.path(), Env());
  ASSERT_TRUE(t.WaitFor("ベルク君　の環境管理ファイルがありませんので中止します")) << t.Screen();
  // Still there a moment later: the program waits for the key.
  EXPECT_FALSE(Eventually([&] { return t.Screen().find("[exited") != std::string::npos; },
                                 10));
  EXPECT_NE(t.Screen().find("中止します"), std::string::npos);
  t.Keys("Space");
  EXPECT_TRUE(t.WaitFor("[exited 0]")) << t.Screen();
  EXPECT_FALSE(fs::exists(dir.path() / "REPR.ARGS"));
}

}  // namespace
