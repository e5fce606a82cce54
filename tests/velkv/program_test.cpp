// The viewer as a whole program in the headless machine: start-up, screen
// layout, VELK.INI, and the menu commands that hand control elsewhere.
#include <gtest/gtest.h>

#include <string>

#include "VELKV/velkv.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/start/entry/run.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace keys = platform::keys;
using platform::Outcome;

// The viewer takes these items by position, so the order is the contract: paste must stay third,
// calendar fourth and mode thirteenth. Each item ends in CR LF, and a file with fewer items ends
// the viewer with an error.
std::string Ini(const std::string& paste, const std::string& calendar, const std::string& mode) {
  std::string s;
  const std::string items[13] = {"C:\\BIN\\EDIT.EXE",
                                 "C:\\BIN\\VIEW.EXE",
                                 paste,
                                 calendar,
                                 "GA",
                                 "GB",
                                 "TXT",
                                 "DOC",
                                 "MEM",
                                 "BAS",
                                 "C",
                                 "H",
                                 mode};
  for (const std::string& i : items) s += i + "\r\n";
  return s;
}

// The directory and the headless screen last for the whole test, while each Run builds a new
// System on them. Screen text and recorded commands therefore carry over from one Run to the next.
// m is declared after hl so that it is destroyed first, as it holds a pointer to hl.
struct Viewer : ::testing::Test {
  testsupport::TempDir dir;
  platform::Headless hl;
  std::unique_ptr<platform::System> m;

  void SetUp() override {
    dir.Write("VELK.INI", Ini("C:\\PASTE\\", "cal", "0"));
    std::string text;
    // Thirty lines give 31 display lines, because the last CR LF opens an empty one; the status
    // row counts it.
    for (int i = 1; i <= 30; ++i) text += platform::Sjis("行") + std::to_string(i) + "\r\n";
    dir.Write("DOC.TXT", text);
  }
  // Keys must be queued before this call: once they run out, a viewer still waiting for input
  // comes back as kScriptEnded. m stays alive afterwards, so a test can look at the console.
  Outcome Run(const std::string& view_file = "DOC.TXT") {
    m = std::make_unique<platform::System>(&hl);
    m->dos().HandOver().HandOverViewFile = view_file;
    return platform::RunProgram(*m, velkv::Program);
  }
};

TEST_F(Viewer, StartsWithMenuBarStatusRowsAndFirstPage) {
  hl.Key(keys::kDown).Key(keys::kDown);
  Outcome o = Run();
  EXPECT_EQ(o.kind, Outcome::Kind::kScriptEnded);
  std::string page;
  for (int i = 1; i <= 21; ++i) page += "行" + std::to_string(i) + "\n";
  EXPECT_EQ(screen_test::TextOf(hl),
            "  F ﾌｧｲﾙ  S ﾊﾝｲ  Y ｼﾞｬﾝﾌﾟ  C ｺﾋﾟｰ  P ﾌﾟﾘﾝﾄ  M ﾏﾆｭｱﾙ  A ｿﾉﾀ\n"
            "    file: DOC.TXT                                31 /    3\n"
            "\n" +
                page + "        <menu=GRPH>\n");
  EXPECT_EQ(m->console().CursorRow(), 6);
  // The current line is black on yellow; the desktop is magenta under row 3.
  EXPECT_EQ(hl.ColourAt(2, 58), (platform::Headless::Colour{6, true, 1}));
  EXPECT_EQ(hl.ColourAt(3, 40).graphics, 1);
  EXPECT_EQ(hl.ColourAt(4, 40).graphics, 3);
}

TEST_F(Viewer, OrdinaryKeysChangeNothing) {
  // With no keys queued, this run gives the untouched start-up screen to compare with.
  Run();
  std::string before = hl.ScreenText();
  hl.Key(keys::kEnter).Key("a").Key(keys::kEsc).Key(keys::kSpace);
  Run();
  EXPECT_EQ(hl.ScreenText(), before);
}

TEST_F(Viewer, QuitStartsTheMainProgramOnlyWhenItIsThere) {
  hl.GrphLetter('F').Key("q");
  Outcome o = Run();
  EXPECT_EQ(o.kind, Outcome::Kind::kScriptEnded);  // still running
  // An empty file is enough, since the program is reported in the Outcome and not executed here.
  dir.Write("VELK.EXE", "");
  hl.GrphLetter('F').Key("q");
  o = Run();
  ASSERT_EQ(o.kind, Outcome::Kind::kStarted);
  EXPECT_EQ(o.started_program, "velk.exe");
  EXPECT_EQ(o.block.HandOverViewFile, "DOC.TXT");
}

TEST_F(Viewer, ManualStartsTheDocumentProgramWithTheWayBack) {
  dir.Write("VELKD.EXE", "");
  hl.GrphLetter('M').Key("m");
  Outcome o = Run();
  ASSERT_EQ(o.kind, Outcome::Kind::kStarted);
  EXPECT_EQ(o.started_program, "VELKD.EXE");
  EXPECT_EQ(o.block.ReturnProgram, "VELKV.EXE");
}

// Quit keeps the viewer running when its program is absent; this command ends it with an error
// instead.
TEST_F(Viewer, MissingManualProgramIsThePlatformsError) {
  hl.GrphLetter('M').Key("m");
  Outcome o = Run();
  EXPECT_EQ(o.kind, Outcome::Kind::kError);
  EXPECT_EQ(o.error_number, platform::err::kFileNotFound);
}

// The whole screen comes back, except row 3: what the calendar left there
// stays.
TEST_F(Viewer, CalendarRunsItsCommandAndRebuildsTheScreen) {
  Run();
  std::string expected = screen_test::TextOf(hl) + screen_test::ColoursOf(*m);
  // The first empty line follows row 2, so the position one past its line end is where row 3
  // starts.
  expected.replace(expected.find("\n\n") + 1, 0, "calendar row 3");  // row 3: the first empty one
  // Plays the calendar: it wipes the screen and writes on rows 3 and 10, of which only row 3 may
  // survive. m is looked up when the command runs, so this reaches the second Run's console, not
  // that of the first.
  hl.on_command = [&](const std::string&) {
    platform::Console& con = m->console();
    con.Color(7, 0);
    con.Cls();
    for (int row : {3, 10}) {
      con.Locate(row, 1);
      con.Print("calendar row " + std::to_string(row));
    }
    return 0;
  };
  hl.GrphLetter('A').Key("a");
  Run();
  ASSERT_EQ(hl.commands, std::vector<std::string>{"cal"});
  EXPECT_EQ(screen_test::TextOf(hl) + screen_test::ColoursOf(*m), expected);
}

TEST_F(Viewer, EnvironmentItemsAreReadByPosition) {
  // A comma in line 2 splits it: the calendar command comes from line 3.
  std::string ini = Ini("C:\\PASTE\\", "cal", "0");
  // The items now read EDIT.EXE, VIEW, EXE, PASTE, so the paste directory lands in fourth place
  // and is run as the calendar command.
  ini.replace(ini.find("VIEW.EXE"), 8, "VIEW,EXE");
  dir.Write("VELK.INI", ini);
  hl.on_command = [](const std::string&) { return 0; };
  hl.GrphLetter('A').Key("a");
  Run();
  ASSERT_EQ(hl.commands, std::vector<std::string>{"C:\\PASTE\\"});
}

TEST_F(Viewer, MissingOrShortEnvironmentFileEndsTheViewer) {
  // Two items where thirteen are expected: reading runs past the end, a different error from the
  // missing file below.
  dir.Write("VELK.INI", "a\r\nb\r\n");
  Outcome o = Run();
  EXPECT_EQ(o.kind, Outcome::Kind::kError);
  EXPECT_EQ(o.error_number, platform::err::kInputPastEnd);
  std::filesystem::remove(dir.path() / "VELK.INI");
  o = Run();
  EXPECT_EQ(o.kind, Outcome::Kind::kError);
  EXPECT_EQ(o.error_number, platform::err::kFileNotFound);
}

}  // namespace
