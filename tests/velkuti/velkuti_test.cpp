/*
 * Runs velkuti::Program on a headless machine with a temporary VELK.INI and checks the text,
 * colours, outline, tool commands and outcome. Keys are queued before Run; once they are used up
 * the run ends at the next wait with kScriptEnded, leaving the screen as a user would see it
 * there. Tool commands reach a callback that answers with the fixture's status. The fixture's one
 * System and screen serve repeated runs, so a test clears recorded commands before it checks them
 * again.
 */
#include "VELKUTI/velkuti.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/start/entry/run.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::Outcome;
using Colour = platform::Headless::Colour;

std::string IniWithTarget(const std::string& target) {
  std::string s;
  for (int i = 1; i <= 12; ++i) s += "item" + std::to_string(i) + "\r\n";
  return s + target + "\r\n";
}

using platform::keys::kDown, platform::keys::kEnter, platform::keys::kEsc, platform::keys::kUp;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The text of n blank rows, as screen_test::TextOf gives them.
std::string BlankRows(int n) { return std::string(static_cast<size_t>(n), '\n'); }

struct Velkuti : ::testing::Test {
  testsupport::TempDir dir;
  platform::Headless hl;
  platform::System m{&hl};
  int status = 0;  // what the stand-in tools answer

  void SetUp() override {
    dir.Write("VELK.INI", IniWithTarget("DATA.DAT"));
    // status is read through this at each call, so a test can change it between runs without
    // replacing the callback.
    hl.on_command = [this](const std::string&) { return std::optional<int>(status); };
  }
  Outcome Run() { return platform::RunProgram(m, velkuti::Program); }
  // The rows from 20 on, where the tools' results are written.
  std::string Report() const { return screen_test::TextOf(hl, 20, 25); }
  // The Shift-JIS bytes of row r, columns 6 to 73, read back from the screen.
  std::string Characters(int r) const {
    std::string s;
    for (int c = 6; c <= 73; ++c) {
      uint16_t w = m.vram.Word(r, c);
      // A double-byte character fills two cells: its left half yields both bytes and its right
      // half is skipped, so none is counted twice. The 68 cells of columns 6 to 73 thus give 68
      // bytes, for the box's top row 2 + 32 x 2 + 2.
      if (platform::TextVram::IsLeftHalf(w)) {
        unsigned char lead, trail;
        platform::TextVram::KanjiBytes(w, lead, trail);
        s += static_cast<char>(lead);
        s += static_cast<char>(trail);
      } else if (!platform::TextVram::IsRightHalf(w)) {
        s += static_cast<char>(w & 0xFF);
      }
    }
    return s;
  }
  bool Shows(const std::string& text) const {
    return hl.ScreenText().find(text) != std::string::npos;
  }
};

TEST_F(Velkuti, BannerTargetAndMenu) {
  Outcome o = Run();  // no keys: the menu waits
  EXPECT_EQ(o.kind, Outcome::Kind::kScriptEnded);

  EXPECT_EQ(screen_test::TextOf(hl),
            "     ┏━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━┓\n"
            "     ┃ 　　　　　　　　　　　　ベルク君　Ver.1　　　　　　　　　　　　 ┃\n"
            "     ┃ 　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　　┃\n"
            "     ┃ 　　　　　　　　データファイル管理ユーティリティ　　　　　　　　┃\n"
            "     ┃ 　　　　　　　　　 (C) ベルク君 プロジェクト　　　　　　　　　　┃\n"
            "     ┗━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━━┛\n"
            "\n"
            "                          対象ファイル名　DATA.DAT\n"
            "\n\n\n"
            "                             ファイルの修復処理\n"
            "\n"
            "                             ファイルの圧縮処理\n"
            "\n"
            "                             終　了\n"
            "\n\n\n\n\n\n\n\n\n");
  // The box is of the PC-9801's own line-drawing characters, columns 6 to 73.
  EXPECT_EQ(Characters(1), "\x86\xB1" + Repeat("\x86\xA3", 32) + "\x86\xB5");
  EXPECT_EQ(Characters(6), "\x86\xB9" + Repeat("\x86\xA3", 32) + "\x86\xBD");
  for (int r = 1; r <= 6; ++r) EXPECT_EQ(hl.ColourAt(r, 6), (Colour{6, false, 0})) << r;
  EXPECT_EQ(hl.ColourAt(8, 27), (Colour{7, true, 0}));   // black on white
  EXPECT_EQ(hl.ColourAt(12, 30), (Colour{6, true, 0}));  // selected: black on yellow
  EXPECT_EQ(hl.ColourAt(14, 30), (Colour{6, false, 0}));
  EXPECT_EQ(hl.ColourAt(16, 30), (Colour{6, false, 0}));

  // The cyan outline around the menu rows.
  EXPECT_EQ(m.graphics.Dot(200, 200), 5);
  // The first two dots lie on the left and right sides, the next two on the top and bottom;
  // (300,200) inside must be 0, which tells an outline from a filled box.
  EXPECT_EQ(m.graphics.Dot(440, 200), 5);
  EXPECT_EQ(m.graphics.Dot(300, 144), 5);
  EXPECT_EQ(m.graphics.Dot(300, 288), 5);
  EXPECT_EQ(m.graphics.Dot(300, 200), 0);
  EXPECT_TRUE(hl.commands.empty());
}

TEST_F(Velkuti, CursorKeysStopAtTheEnds) {
  struct Case {
    std::vector<std::string> keys;
    int selected_row;
  };
  // The choice starts at row 12 and moves two rows a key. Surplus keys at an end are dropped:
  // three Downs and an Up give 14, where a count running past the end would still show 16.
  const std::vector<Case> cases = {
      {{kUp}, 12},
      {{kDown}, 14},
      {{kDown, kDown}, 16},
      {{kDown, kDown, kDown}, 16},
      {{kDown, kDown, kDown, kUp}, 14},
      {{"x", kEsc, kDown}, 14},
  };
  for (const Case& c : cases) {
    // A new machine for each case, so none begins with the screen or keys of the one before;
    // VELK.INI still comes from the fixture.
    platform::Headless h;
    platform::System mm{&h};
    for (const std::string& k : c.keys) h.Key(k);
    platform::RunProgram(mm, velkuti::Program);
    for (int row : {12, 14, 16})
      EXPECT_EQ(h.ColourAt(row, 30).reverse, row == c.selected_row) << c.keys.size() << " " << row;
  }
}

TEST_F(Velkuti, RepairReportsWhatTheToolAnswered) {
  hl.Key(kEnter);
  Outcome o = Run();
  EXPECT_EQ(o.kind, Outcome::Kind::kScriptEnded);
  EXPECT_EQ(hl.commands, std::vector<std::string>{"isamrepr DATA.DAT"});
  EXPECT_EQ(Report(),
            "\n"
            "終了しました　メッセージの確認をして下さい\n"
            "Repair of DATA.DAT completed successfully  正常終了です\n"
            "なにかキーを押して下さい\n"
            "\n\n");

  // The first run stopped at the wait for a key, so the second begins at the menu again and needs
  // its own Enter.
  status = 3;
  hl.commands.clear();
  hl.Key(kEnter);
  Run();
  EXPECT_EQ(hl.commands, std::vector<std::string>{"isamrepr DATA.DAT"});
  EXPECT_EQ(Report(),
            "\n"
            "終了しました　メッセージの確認をして下さい\n"
            "Repair of DATA.DAT failed (exit status 3)  異常終了しました\n"
            "なにかキーを押して下さい\n"
            "\n\n");
}

TEST_F(Velkuti, PackWritesNoRepairLine) {
  hl.Key(kDown).Key(kEnter);
  Run();
  // The result line is left out, not blanked, so the key prompt moves up from row 23 to row 22.
  EXPECT_EQ(hl.commands, std::vector<std::string>{"isampack DATA.DAT"});
  EXPECT_EQ(Report(),
            "\n"
            "終了しました　メッセージの確認をして下さい\n"
            "なにかキーを押して下さい\n"
            "\n\n\n");
}

TEST_F(Velkuti, AKeyAfterTheReportRedrawsTheMenu) {
  hl.Key(kEnter).Key(" ");
  Run();
  EXPECT_EQ(Report(), BlankRows(6));
  EXPECT_EQ(hl.Row(12).find("ファイルの修復処理"), 29u);
  EXPECT_EQ(hl.ColourAt(12, 30), (Colour{6, true, 0}));  // still the item chosen
}

TEST_F(Velkuti, EmptyTargetStillRunsTheTool) {
  dir.Write("VELK.INI", IniWithTarget(""));
  hl.Key(kEnter);
  Run();
  // The blank before the missing name stays on the command line, and the message shows two blanks
  // where the name would stand.
  EXPECT_EQ(hl.commands, std::vector<std::string>{"isamrepr "});
  EXPECT_TRUE(Shows("Repair of  completed successfully"));
}

TEST_F(Velkuti, QuitClearsTheScreenAndEnds) {
  // Two Downs reach row 16. kEnded, unlike kScriptEnded, shows that the program finished by itself
  // rather than running out of keys.
  hl.Key(kDown).Key(kDown).Key(kEnter);
  Outcome o = Run();
  EXPECT_EQ(o.kind, Outcome::Kind::kEnded);
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_EQ(screen_test::TextOf(hl), BlankRows(25));
  EXPECT_TRUE(hl.commands.empty());
}

TEST_F(Velkuti, MissingEnvironmentFileMessageStaysUntilAKey) {
  std::filesystem::remove(dir.path() / "VELK.INI");
  Outcome waiting = Run();
  EXPECT_EQ(waiting.kind, Outcome::Kind::kScriptEnded);
  EXPECT_EQ(hl.Row(23).find("   ベルク君　の環境管理ファイルがありませんので中止します"), 4u);
  EXPECT_TRUE(Shows("なにかキーを押して下さい"));
  EXPECT_FALSE(Shows("対象ファイル名"));

  hl.Key(" ");
  Outcome o = Run();
  EXPECT_EQ(o.kind, Outcome::Kind::kEnded);
  EXPECT_FALSE(Shows("中止します"));
  EXPECT_TRUE(hl.commands.empty());
}

TEST_F(Velkuti, TargetIsTheThirteenthItem) {
  // A comma in line 5 makes line 12 item 13.
  std::string ini;
  for (int i = 1; i <= 13; ++i) ini += (i == 5 ? "a,b" : "line" + std::to_string(i)) + "\r\n";
  dir.Write("VELK.INI", ini);
  hl.Key(kEnter);
  Run();
  EXPECT_EQ(hl.commands, std::vector<std::string>{"isamrepr line12"});

  // Fewer than 13 items end the program with the platform's report.
  dir.Write("VELK.INI", "one\r\ntwo\r\n");
  hl.commands.clear();
  Outcome o = Run();
  EXPECT_EQ(o.kind, Outcome::Kind::kError);
  // The program does not turn this error into a message and a normal end; it comes out in the
  // Outcome.
  EXPECT_EQ(o.error_number, platform::err::kInputPastEnd);
  EXPECT_TRUE(hl.commands.empty());
}

}  // namespace
