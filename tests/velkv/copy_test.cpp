// "C: 現ﾌｧｲﾙのcopy": the question, the trailing "\" rules, the copy through
// the command interpreter, the rebuilt screen, and failures shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "VELKV/dos_path.h"
#include "platform/text/sjis.h"
#include "viewer_fixture.h"

namespace {

using namespace viewer_test;

class CopyFile : public ViewerTest {
 protected:
  std::string text = Numbered(40);
  void SetUp() override {
    ViewerTest::SetUp();
    dir.Write("DOC.TXT", text);
  }
  // The copy confirmed with the cursor on row 7 (line 4).
  CopyFile& Confirmed() {
    Keys({kDown, kDown, kDown});
    Menu('C', 'c');
    hl.Key(kEnter);
    return *this;
  }
  // The DOS path of a host directory below the test's one.
  std::string DosDir(const std::string& sub = "") {
    platform::Headless probe;  // not the script's machine
    platform::System s(&probe);
    return s.dos().DosPath((dir.path() / sub).lexically_normal().string());
  }
};

TEST_F(CopyFile, AsksThenCopiesAndShowsThePageFromTheCursorLine) {
  std::filesystem::create_directory(dir.path() / "PASTE");
  Keys({kDown, kDown, kDown});
  Menu('C', 'c');
  Run();
  EXPECT_EQ(Row(10), "line 7  │現ファイル :DOC.TXT                                │");
  EXPECT_EQ(Row(12), "line 9  │貼付指定ディレクトリにコピー                       │");
  EXPECT_TRUE(hl.commands.empty());

  Confirmed();
  Run();
  EXPECT_EQ(hl.commands, std::vector<std::string>{"COPY DOC.TXT PASTE"});
  EXPECT_EQ(dir.Read("PASTE/DOC.TXT"), text);
  EXPECT_EQ(v->SavedTopLine, 4);
  EXPECT_EQ(RowLine(1), 4);
  EXPECT_EQ(Row(4), "line 4");
  // The cleared screen keeps only the current line number on row 2.
  EXPECT_EQ(Row(2), std::string(54, ' ') + "   7");
  EXPECT_EQ(Row(1).find("  F ﾌｧｲﾙ"), 0u);
  // The file is open again: paging reads on.
  Confirmed();
  hl.Key(kPageUp);
  Run();
  EXPECT_EQ(Row(4), "line 1");
}

TEST_F(CopyFile, EscapeCopiesNothingAndTheDirectoryLosesItsBackslash) {
  dir.Write("VELK.INI", Ini("PASTE\\\\"));
  Menu('C', 'c');
  hl.Key(kEsc);
  Run();
  EXPECT_TRUE(hl.commands.empty());
  EXPECT_EQ(v->PasteDirectory, "PASTE\\");
  Confirmed();
  Run();
  EXPECT_EQ(v->PasteDirectory, "PASTE");
}

TEST_F(CopyFile, AFailedCopyShowsWhatCopySaid) {
  struct Case {
    std::string paste;
    const char* message;
  } cases[] = {
      {"MISSING\\", "貼付指定ディレクトリがありません"},
      {"NO\\WHERE\\", "貼付指定ディレクトリがありません"},
      {DosDir() + "\\", "File cannot be copied onto itself"},
      {"Q:\\", "貼付指定ディレクトリがありません"},
  };
  for (const Case& c : cases) {
    dir.Write("VELK.INI", Ini(c.paste));
    Confirmed();
    platform::Outcome o = Run();
    EXPECT_EQ(o.kind, platform::Outcome::Kind::kScriptEnded);
    EXPECT_NE(hl.ScreenText().find("コピーできませんでした"), std::string::npos) << c.paste;
    EXPECT_NE(hl.ScreenText().find(c.message), std::string::npos) << hl.ScreenText();
    EXPECT_EQ(dir.Read("DOC.TXT"), text) << "the viewed file is untouched";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "MISSING"));

    Confirmed();
    hl.Key(kEnter);  // the message is read
    Run();
    EXPECT_EQ(hl.ScreenText().find("コピーできませんでした"), std::string::npos) << c.paste;
    EXPECT_EQ(Row(4), "line 4");
  }
}

TEST_F(CopyFile, LongNamesAreCutKeepingTheirEnd) {
  // 53 bytes; the status row has 37 columns for it, the question box 39. The
  // status row's cut falls inside 漢, which goes with the cut.
  const std::string host = "AAAAAAAA/BBBBBBBB/漢字の名/CCCCCCCC/DDDDDDDD/DOCS.TXT";
  std::string name = platform::Sjis(host);
  for (char& c : name)
    if (c == '/') c = '\\';
  dir.Write(host, text);
  Menu('C', 'c');
  Run(name);
  EXPECT_EQ(Row(2), "    file: ...字の名¥CCCCCCCC¥DDDDDDDD¥DOCS.TXT   41 /    1");
  EXPECT_EQ(Row(3), "");
  EXPECT_EQ(Row(10), "line 7  │現ファイル :...¥漢字の名¥CCCCCCCC¥DDDDDDDD¥DOCS.TXT│");

  // Cut by columns: a name that fits stays whole, a character is not halved.
  struct Case {
    std::string path;
    size_t columns;
    std::string shown;
  } cases[] = {
      {std::string(37, 'x'), 37, std::string(37, 'x')},
      {"y" + std::string(37, 'x'), 37, "..." + std::string(34, 'x')},
      {platform::Sjis("a漢字bc"), 6, "...bc"},
  };
  for (const Case& c : cases) EXPECT_EQ(velkv::ShownPath(c.path, c.columns), c.shown) << c.path;
}

TEST_F(CopyFile, AShortFilePutsTheCursorOnItsFirstLine) {
  // 16 display lines: the page from the cursor's line 4 is the whole file,
  // bottom-aligned from row 9, and the cursor's row 7 holds no line.
  dir.Write("DOC.TXT", Numbered(15));
  std::filesystem::create_directory(dir.path() / "PASTE");
  Confirmed();
  Keys({kDown});
  Run();
  EXPECT_EQ(RowLine(1), 0);
  EXPECT_EQ(RowLine(6), 1);
  EXPECT_EQ(Row(9), "line 1");
  EXPECT_EQ(v->CursorRow, 10);
  EXPECT_EQ(Row(2).substr(54), "   2");
}

TEST_F(CopyFile, TheFailureAlertHoldsOnlyWhatCopyPrinted) {
  // Page text stands on the rows that COPY's message is printed over.
  std::string wide;
  for (int i = 1; i <= 40; ++i)
    wide += "line " + std::to_string(i) + "    見本ファイルの本文です\r\n";
  dir.Write("DOC.TXT", platform::Sjis(wide));
  dir.Write("VELK.INI", Ini(DosDir() + "\\"));
  Confirmed();
  Run();
  std::vector<std::string> box;  // the alert's text rows, between its frames
  for (int r = 10; r <= 17; ++r) {
    std::string row = hl.Row(r);
    size_t left = row.find("│"), right = row.rfind("│");
    if (left != std::string::npos && right > left)
      box.push_back(platform::RTrim(row.substr(left + 3, right - left - 3)));
  }
  ASSERT_GE(box.size(), 4u) << hl.ScreenText();
  EXPECT_EQ(box[0], "コピーできませんでした") << hl.ScreenText();
  EXPECT_EQ(box[2], "File cannot be copied onto itself") << hl.ScreenText();
  EXPECT_EQ(box[3], "        0 file(s) copied") << hl.ScreenText();
}

TEST_F(CopyFile, TheRootOfADriveCopiesToItsCurrentDirectory) {
  std::filesystem::create_directories(dir.path() / "drive-a");
  setenv("VELK_DRIVE_A", (dir.path() / "drive-a").c_str(), 1);
  dir.Write("VELK.INI", Ini("A:\\"));
  Confirmed();
  Run();
  unsetenv("VELK_DRIVE_A");
  EXPECT_EQ(hl.commands.back(), "COPY DOC.TXT A:");
  EXPECT_EQ(dir.Read("drive-a/DOC.TXT"), text);
}

}  // namespace
