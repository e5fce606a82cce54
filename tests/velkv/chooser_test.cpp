// The file chooser: its list (name columns, sizes, "..", the 400-entry
// limit), walking through directories, changing the drive, the error alerts,
// host names of every kind, and where the viewer opens it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "VELKV/directory_list.h"
#include "platform/machine/backend.h"
#include "tests/support/case_name.h"
#include "viewer_fixture.h"

namespace {

using namespace viewer_test;
namespace fs = std::filesystem;

// Adds files to the viewer's fixture, helpers that read the chooser's window by list row, and key
// sequences for its common moves. The key helpers just queue; nothing happens until Run, so a test
// writes out the whole path first.
class Chooser : public ViewerTest {
 public:
  std::string start;  // the test directory's DOS path

  void SetUp() override {
    ViewerTest::SetUp();
    dir.Write("DOC.TXT", Numbered(30));
    dir.Write("SUB/INNER.TXT", "inner\r\n");
    platform::Headless probe;  // not the script's machine
    platform::System s(&probe);
    // Expected paths are built from this, since the DOS name of the temporary directory is known
    // only at run time.
    start = s.dos().CurrentDirectory();
  }
  void TearDown() override {
    // The environment belongs to the whole process: a drive left set here would also exist in the
    // next test.
    for (const char* d : {"VELK_DRIVE_B", "VELK_DRIVE_D"}) unsetenv(d);
    ViewerTest::TearDown();
  }
  // The inside of the chooser's window on a screen row, from its column 5.
  std::string Inside(int row) const {
    std::string s = hl.Row(row);
    // The window's side line is three bytes in UTF-8, so the inside starts 3 bytes after a, plus
    // the four columns passed over. With fewer than two side lines a equals b and the result is
    // empty.
    size_t a = s.find("│"), b = s.rfind("│");
    return a == b ? "" : s.substr(a + 3 + 4, b - a - 3 - 4);
  }
  // List row k (1-15) as shown, and whether it begins with text.
  std::string ListRow(int k) const { return Inside(k + 6); }
  // rfind with position 0 tries the start of the row alone, so this tests a prefix; what follows
  // it is not checked.
  bool Lists(int k, const std::string& text) const { return ListRow(k).rfind(text, 0) == 0; }
  std::string DirRow() const { return platform::RTrim(Inside(5)); }
  // A DOS path as the screen shows it: 5Ch is the yen sign.
  static std::string Shown(const std::string& dos_path) {
    // Converted before the loop because a byte of "\" can be the second half of a Shift-JIS
    // character, but in UTF-8 it is a character by itself.
    std::string s = platform::Utf8(dos_path), out;
    for (char c : s) out += c == '\\' ? "¥" : std::string(1, c);
    return out;
  }
  std::string Size(const std::string& name) const {
    std::string n = std::to_string(fs::file_size(dir.path() / name));
    // Sizes are right-aligned in nine columns: 7 becomes eight blanks and "7".
    return std::string(9 - n.size(), ' ') + n;
  }
  // Enter on the entry in list row k of a fresh list: k - 1 times Down.
  Chooser& Pick(int k) {
    // Counts from the first row, so the list must just have been opened or read anew; k = 1 sends
    // Enter alone.
    Times(k - 1, kDown);
    hl.Key(kEnter);
    return *this;
  }
  // The drive window from the list: the focus to "ﾄﾞﾗｲﾌﾞ", Enter, the letter.
  Chooser& Drive(const std::string& typed) {
    Keys({kRight, kRight, kEnter});
    hl.Type(typed);
    hl.Key(kEnter);
    return *this;
  }
};

TEST_F(Chooser, AtStartWithoutAFileItComesBackUntilOneIsChosen) {
  Run("   ");
  EXPECT_NE(Row(3).find("─ file ─"), std::string::npos) << Row(3);
  EXPECT_EQ(DirRow(), "drv/dir " + Shown(start));
  EXPECT_TRUE(Lists(1, "..                <dir>  ")) << ListRow(1);
  EXPECT_TRUE(Lists(2, "DOC     .TXT  " + Size("DOC.TXT") + "  ")) << ListRow(2);
  EXPECT_TRUE(Lists(3, "SUB               <dir>  ")) << ListRow(3);
  EXPECT_TRUE(Lists(4, "VELK    .INI  " + Size("VELK.INI") + "  ")) << ListRow(4);
  EXPECT_EQ(platform::RTrim(ListRow(5)), "");
  EXPECT_EQ(ListRow(1).size(), 33u + 4);  // 33 columns and the window's last 4
  EXPECT_EQ(hl.ColourAt(7, 24), (platform::Headless::Colour{6, false, 3}));  // selected
  EXPECT_EQ(hl.ColourAt(8, 24), (platform::Headless::Colour{7, true, 3}));
  EXPECT_NE(Row(23).find("│ < 確認 > < 選択 > < 中止 > < ﾄﾞﾗｲﾌﾞ >   │"), std::string::npos)
      << Row(23);

  Keys({kEsc, kEsc});  // cancelled twice: the chooser again
  Run("");
  EXPECT_TRUE(Lists(1, ".."));
  EXPECT_EQ(Row(4).find("line"), std::string::npos);

  Keys({kEsc});
  Pick(2);
  Keys({kEnter});  // Enter on the file, then Enter on "確認"
  Run("NOSUCH.TXT");
  EXPECT_EQ(v->FileName, start + "\\DOC.TXT");
  EXPECT_EQ(Row(4), "line 1");
  EXPECT_EQ(Row(2).find("    file: " + Shown(start + "\\DOC.TXT")), 0u);
}

TEST_F(Chooser, WalksIntoADirectoryAndUpAndComesBackToTheStart) {
  Pick(3);
  Run("");
  EXPECT_EQ(DirRow(), "drv/dir " + Shown(start + "\\SUB"));
  EXPECT_TRUE(Lists(1, "..                <dir>"));
  // The size counts the line end: "inner" is 5 bytes and CR LF 2.
  EXPECT_TRUE(Lists(2, "INNER   .TXT          7"));

  // Each run starts over from the start directory, so the way into SUB is repeated before "..",
  // the first row there, leads out.
  Pick(3);
  Pick(1);
  Run("");
  EXPECT_EQ(DirRow(), "drv/dir " + Shown(start));
  EXPECT_TRUE(Lists(3, "SUB               <dir>"));

  Pick(3);
  Pick(2);
  Keys({kEnter});
  Run("");
  EXPECT_EQ(v->FileName, start + "\\SUB\\INNER.TXT");
  EXPECT_EQ(Row(4), "inner");
  // Choosing a file in SUB must not leave SUB as the current directory.
  EXPECT_EQ(m->dos().CurrentDirectory(), start);
}

TEST_F(Chooser, UpToTheRootOfADrive) {
  fs::create_directories(dir.path() / "b-root" / "TOP");
  setenv("VELK_DRIVE_B", (dir.path() / "b-root").c_str(), 1);
  Drive("b");
  // A root has no "..", so its first row is TOP; once inside TOP the first row is "..".
  Pick(1);
  Pick(1);  // into TOP, then ".."
  Run("");
  EXPECT_EQ(DirRow(), "drv/dir B:¥");
  EXPECT_TRUE(Lists(1, "TOP               <dir>")) << "no \"..\" in a root";
}

TEST_F(Chooser, TheWheelMovesTheListARowWhereverTheFocusIs) {
  dir.Write("OTHER.TXT", Numbered(5));
  // "..", DOC.TXT, OTHER.TXT, SUB: two notches down, one up, from the list;
  // then with the focus moved on to a button and back.
  Menu('F', 'f');
  Keys({platform::keys::kWheelDown, platform::keys::kWheelDown, platform::keys::kWheelUp});
  Keys({kRight, platform::keys::kWheelDown, kLeft, kEnter, kEnter});
  Run();
  EXPECT_EQ(v->FileName, start + "\\OTHER.TXT");
}

TEST_F(Chooser, OpenAnotherFileKeepsCursorAndRangeAndCancelKeepsTheFile) {
  dir.Write("LONGNAME.TXT", Numbered(30));
  dir.Write("OTHER.TXT", Numbered(5));
  const std::string shown = start + "\\LONGNAME.TXT";
  Keys({kDown, kRight});
  Menu('S', 's');
  Menu('F', 'f');
  Pick(4);  // "..", DOC.TXT, LONGNAME.TXT, OTHER.TXT
  Keys({kEnter});
  Run(shown);
  EXPECT_EQ(v->FileName, start + "\\OTHER.TXT");
  EXPECT_EQ(Row(4), "line 1");
  EXPECT_EQ(Row(8), "line 5");
  EXPECT_EQ(Row(9), "");
  std::string status = "    file: " + Shown(start + "\\OTHER.TXT");
  // Pads the name to column 47: the label takes 10 columns, the directory start.size() and
  // "\OTHER.TXT" another 10. The blanks are added to the byte length because each yen sign is two
  // bytes in UTF-8 but one column.
  status.resize(status.size() + 47 - 10 - start.size() - 10, ' ');
  EXPECT_EQ(Row(2), status + "   6 /    2") << "nothing left of the longer name";
  EXPECT_EQ(v->CursorRow, 5);
  EXPECT_EQ(v->CursorCol, 2);
  EXPECT_EQ(v->Range.RangeActive, -1);
  EXPECT_EQ(v->Range.RangeStartLine, 2);

  // This run gives the screen to compare with: the next one presses the same key, then opens the
  // chooser and cancels it.
  Keys({kDown});
  Run(shown);
  const std::string before = hl.ScreenText();
  Keys({kDown});
  Menu('F', 'f');
  Pick(5);  // into SUB, then cancel
  // One Esc is enough here: with a file open, cancelling returns to it instead of opening the
  // chooser again.
  Keys({kEsc});
  Run(shown);
  EXPECT_EQ(v->FileName, shown);
  EXPECT_EQ(hl.ScreenText(), before) << "the screen as it was before the chooser";
  EXPECT_EQ(m->dos().CurrentDirectory(), start);
}

TEST_F(Chooser, DriveChangeAndTheErrorsItCanMeet) {
  fs::create_directories(dir.path() / "b-root");
  dir.Write("b-root/FILE.TXT", "on b\r\n");
  setenv("VELK_DRIVE_B", (dir.path() / "b-root").c_str(), 1);
  setenv("VELK_DRIVE_D", (dir.path() / "no-such-dir").c_str(), 1);
  Drive("b:");
  Run("");
  EXPECT_EQ(DirRow(), "drv/dir B:¥");
  EXPECT_TRUE(Lists(1, "FILE    .TXT          6"));

  Drive("B");
  Keys({kLeft, kLeft, kEnter, kEnter});  // the focus back to the list
  Run("");
  EXPECT_EQ(v->FileName, "B:\\FILE.TXT");
  EXPECT_EQ(Row(4), "on b");
  EXPECT_EQ(m->dos().CurrentDrive(), 'C');
  EXPECT_EQ(m->dos().CurrentDirectory(), start);

  struct Case {
    const char* typed;
    const char* alert;
  } cases[] = {{"q", "デバイスが準備されておりません"},
               {"1", "デバイスが準備されておりません"},
               {"%", "デバイスが準備されておりません"},
               {"d:", "ディスクが準備されておりません"}};
  for (const Case& c : cases) {
    Drive(c.typed);
    Run("");
    EXPECT_NE(hl.ScreenText().find(c.alert), std::string::npos) << c.typed << "\n"
                                                                << hl.ScreenText();
    Drive(c.typed);
    Keys({kEnter});  // the alert closed: the dialog goes on
    Run("");
    EXPECT_EQ(hl.ScreenText().find(c.alert), std::string::npos) << c.typed;
    EXPECT_EQ(DirRow(), "drv/dir " + Shown(start)) << c.typed;
    EXPECT_TRUE(Lists(2, "DOC     .TXT")) << c.typed;
  }
}

// Clicks: the push buttons act as they are (確認 accepts the selected row,
// 選択 gives the list the focus, 中止 cancels, ﾄﾞﾗｲﾌﾞ asks for a drive); the
// list rows are no buttons, so a click on one selects nothing. Each case
// opens the chooser from the menu over DOC.TXT.
struct ClickCase {
  const char* name;
  std::function<void(Chooser&)> script;
  const char* listed;  // the directory still listed (the start + this, or a
                       // root "B:\"); nullptr when the chooser has closed
  const char* file;    // the file shown afterwards, in the start directory
};

void Click(platform::Headless& h, int row, int col) { h.MouseTo(row, col).MouseDown().MouseUp(); }
// The buttons on screen row 23: "< 確認 >" from column 21, "< 選択 >" from
// 30, "< 中止 >" from 39, "< ﾄﾞﾗｲﾌﾞ >" from 48.
constexpr int kButtonRow = 23, kConfirm = 24, kSelect = 33, kCancel = 42, kDrive = 52;

class ChooserClicks : public Chooser, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ChooserClicks, ActAsTheButtonsSay) {
  const ClickCase& c = GetParam();
  Menu('F', 'f');
  c.script(*this);
  Run(start + "\\DOC.TXT");
  EXPECT_EQ(v->FileName, start + "\\" + c.file);
  if (!c.listed) {
    EXPECT_EQ(Row(3).find("─ file ─"), std::string::npos) << hl.ScreenText();
    return;
  }
  EXPECT_NE(Row(3).find("─ file ─"), std::string::npos) << hl.ScreenText();
  const std::string listed = c.listed;
  EXPECT_EQ(DirRow(), "drv/dir " + Shown(listed.find(':') == 1 ? listed : start + listed));
}

INSTANTIATE_TEST_SUITE_P(
    Mouse, ChooserClicks,
    ::testing::Values(
        ClickCase{"ConfirmOpensTheSelectedFile",
                  [](Chooser& ch) {
                    ch.Times(3, kDown);  // VELK.INI
                    Click(ch.hl, kButtonRow, kConfirm);
                  },
                  nullptr, "VELK.INI"},
        ClickCase{"ConfirmWalksIntoADirectory",
                  [](Chooser& ch) {
                    ch.Times(2, kDown);  // SUB
                    Click(ch.hl, kButtonRow, kConfirm);
                  },
                  "\\SUB", "DOC.TXT"},
        ClickCase{"CancelKeepsTheFile",
                  [](Chooser& ch) {
                    ch.Times(3, kDown);
                    Click(ch.hl, kButtonRow, kCancel);
                  },
                  nullptr, "DOC.TXT"},
        // Tab moves the focus to "中止", where Down would do nothing and
        // Enter would cancel.
        ClickCase{"SelectGivesTheListTheFocus",
                  [](Chooser& ch) {
                    ch.Keys({kTab});
                    Click(ch.hl, kButtonRow, kSelect);
                    ch.Times(3, kDown).Keys({kEnter, kEnter});
                  },
                  nullptr, "VELK.INI"},
        ClickCase{"DriveAsksForTheDrive",
                  [](Chooser& ch) {
                    fs::create_directories(ch.dir.path() / "b-root");
                    setenv("VELK_DRIVE_B", (ch.dir.path() / "b-root").c_str(), 1);
                    Click(ch.hl, kButtonRow, kDrive);
                    ch.hl.Type("b");
                    ch.hl.Key(kEnter);
                  },
                  "B:\\", "DOC.TXT"},
        ClickCase{"AClickOnAnEntrySelectsNothing",
                  [](Chooser& ch) {
                    ch.Times(3, kDown);
                    Click(ch.hl, 9, 26);  // on SUB, list row 3
                    ch.Keys({kEnter, kEnter});
                  },
                  nullptr, "VELK.INI"},
        ClickCase{"PressOnCancelAndSlideOffCancelsNothing",
                  [](Chooser& ch) {
                    ch.hl.MouseTo(kButtonRow, kCancel).MouseDown().MouseTo(15, 42).MouseUp();
                  },
                  "", "DOC.TXT"}),
    testsupport::CaseName);

// A back end that hands everything to the test's headless machine and does
// one thing of the test's first, the first time a condition holds: what
// befalls a disk while the user looks at the list.
class Meanwhile : public platform::Backend {
 public:
  explicit Meanwhile(platform::Headless& h) : h_(h) {}
  std::function<bool()> when;
  std::function<void()> then;

  void Attach(platform::Machine& m) override {
    Backend::Attach(m);
    h_.Attach(m);
  }
  void Poll(bool idle) override {
    if (then && when()) std::exchange(then, nullptr)();
    h_.Poll(idle);
  }
  void Bell() override { h_.Bell(); }

 private:
  platform::Headless& h_;
};

class ChooserMeets : public Chooser {
 public:
  Meanwhile meanwhile{hl};
  // Run on the back end above; the rest as ViewerTest::Run.
  platform::Outcome RunMeanwhile(const std::string& view_file) {
    bind_toolkit.reset();
    m = std::make_unique<platform::System>(&meanwhile, &hl);
    tk = std::make_unique<toolkit::Toolkit>();
    bind_toolkit = std::make_unique<toolkit::ToolkitScope>(*tk);
    v = std::make_unique<velkv::ViewerState>();
    m->dos().HandOver().HandOverViewFile = view_file;
    return platform::RunProgram(*m, [this] { velkv::Run(*v); });
  }
  // The chooser shows its list, with list row k selected.
  bool Selected(int k) const {
    return Lists(1, "..") && hl.ColourAt(k + 6, 24) == platform::Headless::Colour{6, false, 3};
  }
};

// An error met while the list is up: the alerts of the errors the chooser
// answers, after which it goes on; any other error ends it at once and the
// file shown stays. No host directory fails with a disk-media error on
// demand, so each error is raised while the chooser waits for a key.
TEST_F(ChooserMeets, ErrorsWhileTheListIsUp) {
  struct Case {
    int error;
    const char* alert;  // nullptr: the chooser ends
  } cases[] = {
      {platform::err::kDeviceUnavailable, "デバイスが準備されておりません"},
      {platform::err::kPermissionDenied, "ディレクトリが読めません"},
      {platform::err::kDiskNotReady, "ディスクが準備されておりません"},
      {platform::err::kDiskMedia, "ディスクが異常です"},
      {platform::err::kPathNotFound, "ディレクトリが見つかりません"},
      {platform::err::kDeviceIo, nullptr},
  };
  const std::string shown = start + "\\DOC.TXT";
  for (const Case& c : cases) {
    auto arm = [&] {
      meanwhile.when = [this] { return Selected(1); };
      meanwhile.then = [this, &c] { m->dos().Raise(c.error); };
    };
    arm();
    Menu('F', 'f');
    RunMeanwhile(shown);
    if (!c.alert) {
      EXPECT_EQ(Row(3).find("─ file ─"), std::string::npos) << c.error << "\n" << hl.ScreenText();
      EXPECT_EQ(v->FileName, shown) << c.error;
      EXPECT_EQ(Row(4), "line 1") << c.error;
      continue;
    }
    EXPECT_NE(hl.ScreenText().find(c.alert), std::string::npos) << c.error << "\n"
                                                                << hl.ScreenText();
    arm();
    Menu('F', 'f');
    Keys({kEnter});  // the alert closed: the chooser goes on
    Pick(4).Keys({kEnter});
    RunMeanwhile(shown);
    EXPECT_EQ(v->FileName, start + "\\VELK.INI") << c.error;
  }
}

// A directory that is gone when the user walks into it: said, and the list
// read again.
TEST_F(ChooserMeets, ADirectoryGoneSinceTheListWasReadIsSaid) {
  auto arm = [this] {
    meanwhile.when = [this] { return Selected(3); };
    meanwhile.then = [this] { fs::remove_all(dir.path() / "SUB"); };
  };
  arm();
  Menu('F', 'f');
  Pick(3);
  RunMeanwhile(start + "\\DOC.TXT");
  EXPECT_NE(hl.ScreenText().find("ディレクトリが見つかりません"), std::string::npos)
      << hl.ScreenText();

  dir.Write("SUB/INNER.TXT", "inner\r\n");
  arm();
  Menu('F', 'f');
  Pick(3);
  Keys({kEnter});  // the alert closed
  RunMeanwhile(start + "\\DOC.TXT");
  EXPECT_EQ(hl.ScreenText().find("ディレクトリが見つかりません"), std::string::npos);
  EXPECT_EQ(DirRow(), "drv/dir " + Shown(start));
  EXPECT_TRUE(Lists(3, "VELK    .INI")) << ListRow(3);
}

TEST_F(Chooser, HostNamesOfEveryKindOpenTheRightFile) {
  fs::remove_all(dir.path() / "SUB");
  fs::remove(dir.path() / "DOC.TXT");
  // Listed in the host's byte order after "..": VELK.INI, then these.
  struct Case {
    const char* host;
    const char* shown;  // name columns, UTF-8
  } cases[] = {
      {"a very long name.txt", "AVERYL~"},
      {"bad\xff\xfe.txt", "BAD"},
      {"new\nline.txt", "NEW"},
      {"日本語.txt", "日本語  .TXT"},
  };
  for (const Case& c : cases)
    dir.Write(c.host, platform::Sjis(std::string("text of ") + c.shown + "\r\n"));
  for (int i = 0; i < 4; ++i) {
    Pick(3 + i);
    Keys({kEnter});
    Run("");
    EXPECT_EQ(hl.Row(4).find(std::string("text of ") + cases[i].shown), 0u) << cases[i].host;
    EXPECT_EQ(m->dos().HostPath(v->FileName), (dir.path() / cases[i].host).string())
        << cases[i].host;
  }
  Run("");
  EXPECT_TRUE(Lists(6, "日本語  .TXT  " + Size("日本語.txt"))) << ListRow(6);
}

TEST_F(Chooser, ListsAtMost400EntriesAndStopsAtTheLast) {
  for (int i = 0; i < 500; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "BIG/F%03d.TXT", i);
    dir.Write(name, "");
  }
  {
    platform::Headless probe;  // not the script's machine
    platform::System s(&probe);
    // ReadDirectoryList is given no machine, so one has to be bound for it; the block ends the
    // binding before the test's own run.
    platform::SystemScope bind(s);
    s.dos().ChangeDirectory("BIG");
    velkv::DirectoryList list;
    velkv::ReadDirectoryList(list);
    // The limit includes "..", which leaves room for 399 of the 500 files: F000 to F398. The
    // entries are counted from 1.
    EXPECT_EQ(list.count, 400);
    EXPECT_EQ(list.names[1], "..          ");
    EXPECT_EQ(list.names[2], "F000    .TXT");
    EXPECT_EQ(list.names[400], "F398    .TXT");
  }
  Pick(2);
  // 399 steps reach the last entry; the other 21 must leave the bar there.
  Times(420, kDown);  // into BIG, then past its end
  Run("");
  EXPECT_TRUE(Lists(15, "F398    .TXT          0")) << ListRow(15);
  // Fifteen rows ending in F398 begin with F384, so the last page is full.
  EXPECT_TRUE(Lists(1, "F384    .TXT          0")) << ListRow(1);
  EXPECT_EQ(hl.ColourAt(21, 24), (platform::Headless::Colour{6, false, 3}));
  Times(3, kUp);
  Run("");
}

// Runs scenario as a user that permissions bind: every file is readable to
// root, so there it runs in a child that has given up root.
void AsUser(const testsupport::TempDir& dir, const std::function<void()>& scenario) {
  if (geteuid() != 0) {
    scenario();
    return;
  }
  fs::permissions(dir.path(), fs::perms::all);
  pid_t pid = fork();
  if (pid == 0) {
    bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
    if (dropped) scenario();
    _exit(!dropped ? 2 : ::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's failures are above";
}

TEST_F(Chooser, AnUnreadableDirectorySaysSoAndStaysPut) {
  fs::permissions(dir.path() / "SUB", fs::perms::none);
  AsUser(dir, [this] {
    Pick(3);
    Run("");
    EXPECT_NE(hl.ScreenText().find("ディレクトリが読めません"), std::string::npos)
        << hl.ScreenText();
    Pick(3);
    Keys({kEnter});
    Run("");
    EXPECT_EQ(DirRow(), "drv/dir " + Shown(start));
    EXPECT_TRUE(Lists(3, "SUB               <dir>"));
  });
  fs::permissions(dir.path() / "SUB", fs::perms::owner_all);
}

TEST_F(Chooser, AFileThatCannotBeReadSaysSoAndTheChooserStays) {
  dir.Write("LOCKED.TXT", "secret\r\n");
  fs::permissions(dir.path() / "LOCKED.TXT", fs::perms::none);
  AsUser(dir, [this] {
    // "..", DOC.TXT, LOCKED.TXT: Enter on it, from the start and from the menu.
    Pick(3);
    Run("");
    EXPECT_NE(hl.ScreenText().find("ファイルが読めません"), std::string::npos) << hl.ScreenText();

    Pick(3);
    Keys({kEnter});  // the alert closed: the list again, the file not taken
    Keys({kUp, kEnter, kEnter});
    platform::Outcome o = Run("");
    EXPECT_EQ(o.kind, platform::Outcome::Kind::kScriptEnded);
    EXPECT_EQ(v->FileName, start + "\\DOC.TXT");
    EXPECT_EQ(Row(4), "line 1");

    Menu('F', 'f');
    Pick(3);
    Keys({kEnter});
    Keys({kEsc});
    o = Run("DOC.TXT");
    EXPECT_EQ(o.kind, platform::Outcome::Kind::kScriptEnded);
    EXPECT_EQ(v->FileName, "DOC.TXT");
    EXPECT_EQ(Row(4), "line 1");
  });
  fs::permissions(dir.path() / "LOCKED.TXT", fs::perms::owner_all);
}

TEST_F(Chooser, SizesOfAnyLengthShowRight) {
  // Sparse files: the host's size, in kilobytes (rounded up) once it has
  // more than nine digits, and in the next unit beyond that.
  struct Case {
    uintmax_t size;
    const char* shown;
  } cases[] = {
      {999999999, "999999999"},     {1000000000, "  976563K"}, {4294966272, " 4194303K"},
      {4294966273, " 4194304K"},    {4294967296, " 4194304K"}, {5000000000, " 4882813K"},
      {1000000000000, "  953675M"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = "SIZES/F" + std::to_string(i) + ".TXT";
    dir.Write(name, "");
    fs::resize_file(dir.path() / name, cases[i].size);
  }
  Pick(3);  // "..", DOC.TXT, SIZES
  Run("");
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_TRUE(Lists(static_cast<int>(i) + 2,
                      "F" + std::to_string(i) + "      .TXT  " + cases[i].shown + "  "))
        << ListRow(static_cast<int>(i) + 2);
}

TEST(NameColumns, EightThreeColumnsAndBack) {
  struct Case {
    const char* name;
    const char* columns;
  } cases[] = {
      {"ABC.TX", "ABC     .TX  "},      {"README", "README      "}, {"..", "..          "},
      {"ABCDEFGH.TXT", "ABCDEFGH.TXT"}, {"A.B", "A       .B  "},    {"X", "X           "},
      {"ABCDEFGH.T", "ABCDEFGH.T  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(velkv::NameColumns(c.name), std::string(c.columns).substr(0, 12)) << c.name;
    EXPECT_EQ(velkv::NameFromColumns(c.columns), c.name) << c.name;
  }
  std::string kanji = platform::Sjis("漢字.TXT");
  EXPECT_EQ(velkv::NameColumns(kanji), platform::Sjis("漢字    .TXT"));
  EXPECT_EQ(velkv::NameFromColumns(velkv::NameColumns(kanji)), kanji);
}

}  // namespace
