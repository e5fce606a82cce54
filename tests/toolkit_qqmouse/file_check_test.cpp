// FileCheck: the loading notice, the missing-file alert and its retries, and
// the error trap's disk and unexpected-error alerts.
#include <filesystem>
#include <string>

#include "platform/start/entry/run.h"
#include "platform/text/keys.h"
#include "tests/support/directory_fixture.h"
#include "tests/support/screen_fixture.h"
#include "toolkit/menu/menu.h"
#include "toolkit/qqmouse/qqmouse.h"
#include "toolkit/toolkit.h"
#include "toolkit/window/window.h"

namespace {

namespace keys = platform::keys;

// A machine with the menu and window modules set up and one line of text on row 3, which shows
// afterwards whether FileCheck cleared the screen or left it as it was. FileCheck runs inside
// RunProgram, so that running out of scripted keys or ending the program comes back as an Outcome
// the test can examine.
class FileCheckTest : public testsupport::InDirectoryTest {
 protected:
  // Starts at a value other than the two answers tested here, -1 for found and 0 for given up, so
  // an answer that was not stored is noticed.
  int16_t result = 99;

  void SetUp() override {
    toolkit::MenuInit();
    toolkit::WindowInit();
    m.console().Locate(3, 1);
    m.console().Print(platform::Sjis("前の画面"));
  }
  std::string Text(int first = 1, int last = 25) const {
    return screen_test::TextOf(hl, first, last);
  }
  // An outcome of kScriptEnded means that FileCheck was still waiting for a key when the scripted
  // ones ran out, so its alert is left on the screen to be read.
  platform::Outcome Check(const std::string& name) {
    return platform::RunProgram(m, [&] { toolkit::FileCheck(result, name); });
  }
  bool Shows(const std::string& utf8) const {
    return hl.ScreenText().find(utf8) != std::string::npos;
  }
};

TEST_F(FileCheckTest, ExistingFileClearsTheScreenToTheLoadingNotice) {
  // An empty file is enough, as its presence counts and not its contents.
  dir.Write("VELK.EXE", "");
  m.graphics.FillBox(0, 0, 639, 399, 3);
  int channel = 0, free_after = 0;
  platform::RunProgram(m, [&] {
    // The number is taken before the file is opened; getting the same one again afterwards shows
    // that FileCheck closed the file.
    channel = m.dos().FreeFile();
    m.dos().Open("VELK.EXE", platform::FileMode::kInput, channel);
    toolkit::FileCheck(result, "VELK.EXE");
    free_after = m.dos().FreeFile();
  });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(Text(), std::string(9, '\n') + std::string(29, ' ') + "フアイル読み込み中\n" +
                        std::string(15, '\n'));
  EXPECT_EQ(hl.ColourAt(10, 30), (platform::Headless::Colour{6, true, 0}));  // black on yellow
  // Nine two-byte characters fill columns 30 to 47, so column 48 is the first one past the notice.
  EXPECT_EQ(hl.ColourAt(10, 30 + 18).reverse, false);
  EXPECT_EQ(m.graphics.Dot(320, 200), 0);
  EXPECT_EQ(free_after, channel);  // every file was closed
}

// Each confirm looks again; the file is still missing, so the alert comes
// back until ESC. The screen under it is left alone.
TEST_F(FileCheckTest, MissingFileAsksAgainAfterEachConfirm) {
  // Three keys answer three alerts, and the script runs out at the fourth, which is the one
  // compared below.
  hl.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter);
  platform::Outcome o = Check("VELKD.EXE");
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kScriptEnded);
  EXPECT_TRUE(hl.ScriptDone());
  EXPECT_EQ(Text(9, 17),
            "                  ┌─────────────────────────────────────────┐\n"
            "                  │  ファイルがありません                   │\n"
            "                  │                                         │\n"
            "                  │VELKD.EXE フアイル                       │\n"
            "                  │                                         │\n"
            "                  │実行　確認ボタン　　中止　ＥＳＣキー     │\n"
            "                  ├─────────────────────────────────────────┤\n"
            "                  │                < 確認 >                 │\n"
            "                  └─────────────────────────────────────────┘\n");
}

TEST_F(FileCheckTest, MissingFileGivesUpOnEscape) {
  hl.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEsc);
  platform::Outcome o = Check("VELKD.EXE");
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kEnded);
  EXPECT_TRUE(hl.ScriptDone());
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Text(), "\n\n前の画面\n" + std::string(22, '\n'));
}

TEST_F(FileCheckTest, EmptyNameIsAMissingFile) {
  // Gives the directory something to list, so that an empty name taken as matching any file would
  // be caught.
  dir.Write("A.TXT", "");
  hl.Key(keys::kEsc);
  Check("");
  EXPECT_EQ(result, 0);
  // Enter brings the alert back and the script then runs out, so the text can be read; ESC would
  // have taken it off the screen.
  hl.Key(keys::kEnter);
  Check("");
  EXPECT_TRUE(Shows("│ フアイル "));
}

TEST_F(FileCheckTest, NameMustMatchTheListingExactly) {
  dir.Write("VELK.EXE", "");
  hl.Key(keys::kEsc);
  // Only the case differs from the file that is there, so a caller has to pass the name in upper
  // case to have it found.
  Check("velk.exe");  // the listing answers in upper case
  EXPECT_EQ(result, 0);
}

// A drive whose directory went away is not ready: the disk alert comes back
// after every close, as long as the drive stays away.
TEST_F(FileCheckTest, DriveNotReadyAsksForTheDiskAgainAndAgain) {
  std::filesystem::create_directory(dir.path() / "disk");
  // The drive mapping is set around the making of a second machine, since the fixture's own
  // already exists, and is removed again so that later tests do not inherit it.
  setenv("VELK_DRIVE_A", (dir.path() / "disk").c_str(), 1);
  platform::Headless hl2;
  platform::System m2{&hl2};
  platform::SystemScope bind2{m2};
  toolkit::Toolkit tk2;
  toolkit::ToolkitScope bindToolkit2{tk2};
  unsetenv("VELK_DRIVE_A");
  toolkit::MenuInit();
  toolkit::WindowInit();
  // The drive is chosen while its directory still exists; removing the directory afterwards is
  // what makes the drive not ready.
  m2.dos().ChangeDrive('A');
  std::filesystem::remove(dir.path() / "disk");
  hl2.Key(keys::kEnter).Key(keys::kEnter);
  platform::Outcome o = platform::RunProgram(m2, [&] { toolkit::FileCheck(result, "VELK.EXE"); });
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kScriptEnded);
  EXPECT_TRUE(hl2.ScriptDone());
  EXPECT_EQ(screen_test::TextOf(hl2, 17, 24),
            "                  ┌───────────────────────────────┐\n"
            "                  │   　　  注　意　              │\n"
            "                  │                               │\n"
            "                  │ディスクが準備されていません   │\n"
            "                  │                               │\n"
            "                  ├───────────────────────────────┤\n"
            "                  │           < 確認 >            │\n"
            "                  └───────────────────────────────┘\n");
}

// Drive Q: is mapped to nothing: "device unavailable" is no disk error.
TEST_F(FileCheckTest, UnexpectedErrorIsShownAndEndsTheProgram) {
  platform::Outcome o = Check("Q:VELK.EXE");
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kScriptEnded);
  EXPECT_EQ(Text(18, 20),
            "                  │        注意                             │\n"
            "                  │                                         │\n"
            "                  │予期せぬエラーです。 68エラーコード      │\n");
  // With a key to close the alert the program gets to its end. The kind alone would not tell this
  // from giving up with ESC, which is kEnded too, hence the look at the exit code.
  hl.Key(keys::kEnter);
  o = Check("Q:VELK.EXE");
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kEnded);
  EXPECT_NE(o.exit_code, 0);
}

}  // namespace
