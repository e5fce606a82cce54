// The real VELKUTI in a real terminal, with stand-ins for the repair and
// compaction tools on the search path: each writes down its argument and ends
// with the status the test gives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/velkuti/velkuti_terminal.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Eventually;
using testsupport::TmuxSession;

struct VelkutiTerminal : velkuti_test::VelkutiInTerminal {
  void SetUp() override {
    VelkutiInTerminal::SetUp();
    if (IsSkipped()) return;
    StandIn("isamrepr", "REPR.ARGS");
    StandIn("isampack", "PACK.ARGS");
    Status(0);
  }
  // A stand-in tool: writes its arguments to record, says it is working and
  // ends with the status in STATUS.
  void StandIn(const std::string& name, const std::string& record) {
    Tool(name,
         "printf '%s\\n' \"$@\" > " + record + "\necho " + name + " working\nexit $(cat STATUS)\n");
  }
  void Status(int status) { dir.Write("STATUS", std::to_string(status) + "\n"); }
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
  ASSERT_TRUE(t.WaitFor("Repair of DATA.DAT failed (exit status 1)  異常終了しました"))
      << t.Screen();
  EXPECT_EQ(t.Screen().find("正常終了"), std::string::npos);
  EXPECT_EQ(dir.Read("REPR.ARGS"), "DATA.DAT\n");
}

TEST_F(VelkutiTerminal, MissingEnvironmentFileStaysOnScreenUntilAKey) {
  fs::remove(dir.path() / "VELK.INI");
  TmuxSession t(Command(), dir.path(), Env());
  ASSERT_TRUE(t.WaitFor("ベルク君　の環境管理ファイルがありませんので中止します")) << t.Screen();
  // Still there a moment later: the program waits for the key.
  EXPECT_FALSE(Eventually([&] { return t.Screen().find("[exited") != std::string::npos; }, 10));
  EXPECT_NE(t.Screen().find("中止します"), std::string::npos);
  t.Keys("Space");
  EXPECT_TRUE(t.WaitFor("[exited 0]")) << t.Screen();
  EXPECT_FALSE(fs::exists(dir.path() / "REPR.ARGS"));
}

}  // namespace
