/*
 * Runs velke::Program on a headless machine over a temporary directory and checks the commands it
 * issues, the program it starts next and what it leaves on the screen and in the hand-over block.
 * A test prepares files, queued keys and a command callback, then calls Run, which builds a new
 * System and sets the mode and file name. Mode -1 edits the work file, 1 opens a file by its
 * extension and 2 runs the viewer alone. hl outlives each Run, so recorded commands stay until
 * cleared.
 */
#include "VELKE/velke.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/start/entry/run.h"
#include "platform/text/sjis.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::Outcome;
using platform::Sjis;

std::string CrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// Items 1-13 of a VELK.INI for VELKE: editor, viewer, data directory, calendar,
// group A and B programs, extensions TXT DOC MEM and BMP PIC GIF.
std::vector<std::string> Items() {
  return {"edit.exe", "VIEW.EXE", "C:\\Data\\", "cal", "grpa", "grpb", "txt",
          "doc",      "mem",      "bmp",        "pic", "gif",  "-1"};
}

struct Velke : ::testing::Test {
  testsupport::TempDir dir;
  platform::Headless hl;
  std::optional<platform::System> m;
  std::string cwd;  // the DOS current directory with its "\"

  void SetUp() override {
    setenv("VELK_HOME", dir.path().c_str(), 1);
    dir.Write("VELK.EXE", "");
    dir.Write("VELKV.EXE", "");
    dir.Write("EDIT.EXE", "");
    dir.Write("VIEW.EXE", "");
    dir.Write("VELK.INI", CrLf(Items()));
  }

  Outcome Run(int16_t mode, const std::string& file_name = "") {
    m.emplace(&hl);
    cwd = m->dos().CurrentDirectory();
    if (cwd.back() != '\\') cwd += '\\';
    m->dos().HandOver().HandOverMode = mode;
    m->dos().HandOver().HandOverFileName = file_name;
    // Seeded so that a test expecting no edited lines fails if the program leaves the block as it
    // found it.
    m->dos().HandOver().EditedLines = {"left over"};
    return platform::RunProgram(*m, velke::Program);
  }
  // The stand-in editor: records nothing more than the harness does and
  // rewrites the work file.
  void EditorWrites(const std::string& bytes) {
    hl.on_command = [this, bytes](const std::string&) -> std::optional<int> {
      dir.Write("TEMP.TMP", bytes);
      return 0;
    };
  }
  // The screen as one text: a message written at the cursor may run on into
  // the next row.
  std::string Screen() const {
    std::string s;
    for (int r = 1; r <= 25; ++r) s += hl.Row(r);
    return s;
  }
};

void ExpectStarted(const Outcome& o, const std::string& program) {
  EXPECT_EQ(o.kind, Outcome::Kind::kStarted) << o.report;
  EXPECT_EQ(o.started_program, program);
}

// The sample has commas, an empty line and leading blanks because the work file must come back
// line by line, not split at commas as VELK.INI is.
TEST_F(Velke, EditRunsTheEditorOnTheWorkFileAndHandsBackWholeLines) {
  dir.Write("TEMP.TMP", "old\r\n");
  const std::string kanji = Sjis("漢字");
  EditorWrites(CrLf({"first line", "a, b, c", "", "  indented", kanji + ",x"}));
  Outcome o = Run(-1);
  ExpectStarted(o, "VELK.EXE");
  EXPECT_EQ(hl.commands, std::vector<std::string>{"EDIT.EXE " + cwd + "TEMP.TMP"});
  EXPECT_EQ(o.block.EditedLines,
            (std::vector<std::string>{"first line", "a, b, c", "", "  indented", kanji + ",x"}));
  EXPECT_EQ(o.block.HandOverMode, -1);
}

TEST_F(Velke, EditedLinesStopAt150AndEachIsCutTo80Bytes) {
  dir.Write("TEMP.TMP", "");
  const std::string kanji = Sjis("亜");
  std::vector<std::string> lines;
  lines.push_back(std::string(100, 'x'));
  lines.push_back(std::string(79, 'y') + kanji + "z");  // no half character is kept
  lines.push_back(std::string(78, 'w') + kanji + "z");
  for (int i = 4; i <= 200; ++i) lines.push_back("line " + std::to_string(i));
  EditorWrites(CrLf(lines));
  Outcome o = Run(-1);
  ExpectStarted(o, "VELK.EXE");
  ASSERT_EQ(o.block.EditedLines.size(), 150u);
  EXPECT_EQ(o.block.EditedLines[0], std::string(80, 'x'));
  EXPECT_EQ(o.block.EditedLines[1], std::string(79, 'y'));
  EXPECT_EQ(o.block.EditedLines[2], std::string(78, 'w') + kanji);
  EXPECT_EQ(o.block.EditedLines[149], "line 150");
}

TEST_F(Velke, EditWithoutWorkFileRunsTheEditorAlone) {
  hl.on_command = [](const std::string&) { return std::optional<int>(0); };
  Outcome o = Run(-1);
  ExpectStarted(o, "VELK.EXE");
  EXPECT_EQ(hl.commands, std::vector<std::string>{"EDIT.EXE"});
  EXPECT_TRUE(o.block.EditedLines.empty());
}

TEST_F(Velke, MissingEditorIsReportedAndWaitsForAKey) {
  std::filesystem::remove(dir.path() / "EDIT.EXE");
  dir.Write("TEMP.TMP", "text\r\n");
  // No key is queued, so the run stops at the wait with kScriptEnded. The second run has one and
  // goes on, handing back no lines although TEMP.TMP holds text.
  Outcome waiting = Run(-1);
  EXPECT_EQ(waiting.kind, Outcome::Kind::kScriptEnded);
  EXPECT_NE(Screen().find("外部エデッタが起動できません"), std::string::npos);
  EXPECT_TRUE(hl.commands.empty());

  hl.Key(" ");
  Outcome o = Run(-1);
  ExpectStarted(o, "VELK.EXE");
  EXPECT_TRUE(o.block.EditedLines.empty());
}

TEST_F(Velke, ExtensionsChooseTheGroupProgram) {
  struct Case {
    std::vector<std::string> items;  // replaced items 7-12
    std::string file, command;
  };
  // Lower-case items match names in capitals, and the command is program, blank, data directory,
  // file name. "A.D.TXT" goes to item 12's "D.TXT" rather than item 7's "txt"; README, having no
  // point, matches the empty item 8 and so goes to group A.
  const std::vector<Case> cases = {
      {{"txt", "doc", "mem", "bmp", "pic", "gif"}, "A.DOC", "GRPA C:\\Data\\A.DOC"},
      {{"txt", "doc", "mem", "bmp", "pic", "gif"}, "A.GIF", "GRPB C:\\Data\\A.GIF"},
      {{"txt  ", "doc", "mem", "bmp", "pic", "gif"}, "A.TXT  ", "GRPA C:\\Data\\A.TXT  "},
      {{"txt", "doc", "mem", "bmp", "txt", "gif"}, "A.TXT", "GRPB C:\\Data\\A.TXT"},  // later wins
      {{"txt", "doc", "mem", "bmp", "pic", "D.TXT"}, "A.D.TXT", "GRPB C:\\Data\\A.D.TXT"},
      {{"txt", "", "mem", "bmp", "pic", "gif"}, "README", "GRPA C:\\Data\\README"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> items = Items();
    std::copy(c.items.begin(), c.items.end(), items.begin() + 6);
    dir.Write("VELK.INI", CrLf(items));
    hl.commands.clear();
    hl.on_command = [](const std::string&) { return std::optional<int>(0); };
    Outcome o = Run(1, c.file);
    ExpectStarted(o, "VELK.EXE");
    EXPECT_EQ(hl.commands, std::vector<std::string>{c.command});
  }
}

TEST_F(Velke, UnknownTypeAsksForTheViewer) {
  hl.on_command = [](const std::string&) { return std::optional<int>(0); };

  hl.Key("1");
  Outcome internal = Run(1, "A.XYZ");
  ExpectStarted(internal, "VELKV.EXE");
  EXPECT_EQ(internal.block.HandOverViewFile, "C:\\Data\\A.XYZ");
  EXPECT_TRUE(hl.commands.empty());
  // find gives a zero-based byte offset while ColourAt counts columns from 1: text found at 20 in
  // row 7 begins at column 21, the cell checked below. The two agree as long as single-byte
  // characters stand before the text.
  EXPECT_EQ(hl.Row(5).find("ビューワ起動"), 31u);
  EXPECT_EQ(hl.Row(7).find("内部ビューワ ---１　外部ビューワ ---２"), 20u);
  // Black on cyan.
  EXPECT_EQ(hl.ColourAt(7, 21), (platform::Headless::Colour{5, true, 0}));

  hl.Key("2");
  Outcome external = Run(1, "A.XYZ");
  ExpectStarted(external, "VELK.EXE");
  EXPECT_EQ(hl.commands, std::vector<std::string>{"VIEW.EXE C:\\Data\\A.XYZ"});

  hl.commands.clear();
  hl.Key("x");
  Outcome other = Run(1, "A.XYZ");
  ExpectStarted(other, "VELK.EXE");
  EXPECT_TRUE(hl.commands.empty());
}

TEST_F(Velke, ViewerAloneAndMissingViewer) {
  hl.on_command = [](const std::string&) { return std::optional<int>(0); };
  Outcome alone = Run(2);
  ExpectStarted(alone, "VELK.EXE");
  EXPECT_EQ(hl.commands, std::vector<std::string>{"VIEW.EXE"});

  std::filesystem::remove(dir.path() / "VIEW.EXE");
  hl.commands.clear();
  hl.Key(" ");
  Outcome missing = Run(2);
  ExpectStarted(missing, "VELK.EXE");
  EXPECT_TRUE(hl.commands.empty());
  EXPECT_NE(Screen().find("外部ビューワが起動できません"), std::string::npos);

  // Two keys for two waits: 2 picks the external viewer, the blank dismisses the message that it
  // cannot be started.
  hl.Key("2").Key(" ");
  Outcome asked = Run(1, "A.XYZ");
  ExpectStarted(asked, "VELK.EXE");
  EXPECT_TRUE(hl.commands.empty());
  EXPECT_NE(Screen().find("外部ビューワが起動できません"), std::string::npos);
}

TEST_F(Velke, OtherModesOnlyStartTheMainProgram) {
  // No keys are queued, so a program that stopped for one would end with kScriptEnded and fail
  // ExpectStarted.
  for (int16_t mode : {0, 3, 4}) {
    Outcome o = Run(mode);
    ExpectStarted(o, "VELK.EXE");
    EXPECT_TRUE(hl.commands.empty());
  }
}

TEST_F(Velke, WithoutEnvironmentFileEveryItemIsEmpty) {
  std::filesystem::remove(dir.path() / "VELK.INI");
  dir.Write("TEMP.TMP", "text\r\n");
  // EDIT.EXE is still in the directory, but with item 1 empty there is no name to run, so the
  // missing-editor message comes up and needs this key.
  hl.Key(" ");
  Outcome edit = Run(-1);
  ExpectStarted(edit, "VELK.EXE");
  EXPECT_TRUE(hl.commands.empty());
  EXPECT_NE(Screen().find("外部エデッタが起動できません"), std::string::npos);

  // A name without a point matches every empty extension item, but group B
  // has no program: the name is not run as a command, the viewer is asked for.
  hl.on_command = [](const std::string&) { return std::optional<int>(0); };
  hl.Key("x");
  Outcome view = Run(1, "README");
  ExpectStarted(view, "VELK.EXE");
  EXPECT_TRUE(hl.commands.empty());
  EXPECT_NE(hl.Row(5).find("ビューワ起動"), std::string::npos);
}

TEST_F(Velke, ACommaInALineShiftsEveryLaterItem) {
  // Line 1 gives items 1 and 2, so the data directory is line 2's viewer, the
  // group A program line 5's "cal" and extension 3 (group A) line 8's "doc".
  std::vector<std::string> items = Items();
  items[0] = "edit.exe,c:\\other\\";
  dir.Write("VELK.INI", CrLf(items));
  hl.on_command = [](const std::string&) { return std::optional<int>(0); };
  Outcome o = Run(1, "A.DOC");
  ExpectStarted(o, "VELK.EXE");
  // Items 3, 5 and 9 are now VIEW.EXE, cal and doc. The parts are joined as they stand, "CAL" + "
  // " + "VIEW.EXE" + "A.DOC", with no backslash added between directory and name.
  EXPECT_EQ(hl.commands, std::vector<std::string>{"CAL VIEW.EXEA.DOC"});
}

TEST_F(Velke, ShortEnvironmentFileGivesUpAndStartsTheMainProgram) {
  std::vector<std::string> items = Items();
  // The eight items include the editor's name, and EDIT.EXE and TEMP.TMP both exist, yet the
  // editor is not run. No key is queued, so unlike a missing editor this message does not wait.
  items.resize(8);
  dir.Write("VELK.INI", CrLf(items));
  dir.Write("TEMP.TMP", "text\r\n");
  Outcome o = Run(-1);
  ExpectStarted(o, "VELK.EXE");
  EXPECT_TRUE(hl.commands.empty());
  EXPECT_NE(Screen().find("外部エデッタが起動できません"), std::string::npos);
}

TEST_F(Velke, ErrorsOnceTheFileTypeIsKnownEndWithAMessage) {
  std::filesystem::remove(dir.path() / "VELK.EXE");
  Outcome o = Run(0);
  EXPECT_EQ(o.kind, Outcome::Kind::kEnded) << o.report;
  EXPECT_NE(Screen().find("チェインするファイルがありません"), std::string::npos);

  // An error while a group program runs.
  dir.Write("VELK.EXE", "");
  hl.on_command = [](const std::string&) -> std::optional<int> {
    // platform::dos() is the machine of the run in progress, so the error arises inside the
    // program's own command call. VELK.EXE is back by then, yet the outcome and message are the
    // same as without it.
    platform::dos().Raise(platform::err::kDeviceIo);
    return 0;
  };
  Outcome group = Run(1, "A.TXT");
  EXPECT_EQ(group.kind, Outcome::Kind::kEnded) << group.report;
  EXPECT_EQ(hl.commands, std::vector<std::string>{"GRPA C:\\Data\\A.TXT"});
  EXPECT_NE(Screen().find("チェインするファイルがありません"), std::string::npos);
}

}  // namespace
