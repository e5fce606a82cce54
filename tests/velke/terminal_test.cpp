// The real VELKE in a real terminal: it runs the editor named in VELK.INI (a
// stand-in script) on TEMP.TMP, and the program it starts (a stand-in that
// writes down the hand-over block it received) gets the edited lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/start/handover.h"
#include "platform/text/sjis.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ShellQuote;
using testsupport::TmuxSession;

using testsupport::Eventually;

// Runs the VELKE binary in a tmux session on a temporary directory, where both programs it may
// start are links to one that writes down its hand-over block. Each test writes a VELK.INI, passes
// its own block through a file named in the environment, then waits for HANDOVER.OUT and compares
// the whole text. The INI and the links must be in place before the session starts.
std::string CrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

struct VelkeTerminal : ::testing::Test {
  testsupport::TempDir dir;
  // Lies outside dir, so TearDown removes it; it stays empty when Env has not run, as in a skipped
  // test.
  std::string handover_file;

  void SetUp() override {
    if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    if (!fs::exists(VELKE_BINARY) || !fs::exists(HANDOVER_DUMP))
      GTEST_SKIP() << "the programs are not built";
    // The dump records the name it was started under, so one binary behind two links still tells
    // which program VELKE chose.
    fs::create_symlink(HANDOVER_DUMP, dir.path() / "VELK.EXE");
    fs::create_symlink(HANDOVER_DUMP, dir.path() / "VELKV.EXE");
  }
  void TearDown() override {
    if (!handover_file.empty()) fs::remove(handover_file);
  }

  // The DOS name of a file of the suite directory, as VELK.INI names it.
  std::string DosName(const std::string& name) {
    platform::Headless hl;
    platform::System m(&hl);
    return m.dos().DosPath((dir.path() / name).string());
  }
  std::string Executable(const std::string& name, const std::string& script) {
    std::string path = dir.Write(name, "#!/bin/sh\n" + script);
    chmod(path.c_str(), 0755);
    return path;
  }

  // The environment that gives VELKE the block a main program would give it.
  std::vector<std::string> Env(const platform::HandOverBlock& block) {
    const char* t = std::getenv("TMPDIR");
    std::string tmp = t && *t ? t : "/tmp";
    std::string tmpl = tmp + "/velk-handover-XXXXXX";
    // mkstemp replaces the X's in tmpl itself, so from here on tmpl is the real path.
    int fd = mkstemp(tmpl.data());
    std::string text = platform::EncodeHandOver(block);
    bool ok = fd >= 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) close(fd);
    EXPECT_TRUE(ok);
    handover_file = tmpl;
    return {"VELK_HOME=" + dir.path().string(), "VELK_HANDOVER=" + tmpl};
  }
  std::string Command() const { return ShellQuote(VELKE_BINARY); }

  // What the started program wrote down; "" when nothing came in time.
  std::string Received() {
    fs::path out = dir.path() / "HANDOVER.OUT";
    // A timeout is not reported here: the text then comes back empty, and the caller's comparison
    // fails and prints the screen.
    Eventually([&] { return fs::exists(out); });
    return dir.Read("HANDOVER.OUT");
  }
};

TEST_F(VelkeTerminal, EditorRunsOnTheWorkFileAndTheLinesReachTheMainProgram) {
  const std::string kanji = platform::Sjis("漢字の行");
  dir.Write("EDITED.TXT", CrLf({"first line", "a, b, c", "", kanji + ",x"}));
  dir.Write("TEMP.TMP", "before\r\n");
  Executable("EDIT.EXE", "printf '%s\\n' \"$@\" > EDITOR.ARGS\ncp EDITED.TXT \"$1\"\n");
  std::vector<std::string> ini = {
      DosName("EDIT.EXE"), "VIEW.EXE", "C:\\DATA\\", "cal", "a", "b", "", "", "", "", "", "", "0"};
  dir.Write("VELK.INI", CrLf(ini));

  platform::HandOverBlock block;
  block.HandOverMode = -1;
  TmuxSession t(Command(), dir.path(), Env(block));
  std::string received = Received();
  EXPECT_EQ(received, "program VELK.EXE\nmode -1\nview \nfile \nlines 4\nfirst line\na, b, c\n\n" +
                          kanji + ",x\n")
      << t.Screen();
  // A single line means a single argument, the work file's full host path.
  EXPECT_EQ(dir.Read("EDITOR.ARGS"), (dir.path() / "TEMP.TMP").string() + "\n");
}

TEST_F(VelkeTerminal, UnknownFileTypeOffersTheInternalViewer) {
  // No item here matches the extension XYZ, so VELKE has to ask.
  dir.Write("VELK.INI", CrLf({"EDIT.EXE", "VIEW.EXE", "C:\\DATA\\", "cal", "a", "b", "txt", "", "",
                              "", "", "", "0"}));
  platform::HandOverBlock block;
  block.HandOverMode = 1;
  block.HandOverFileName = "A.XYZ";
  TmuxSession t(Command(), dir.path(), Env(block));
  ASSERT_TRUE(t.WaitFor("ビューワ起動")) << t.Screen();
  EXPECT_NE(t.Screen().find("内部ビューワ ---１　外部ビューワ ---２"), std::string::npos);
  t.Keys("1");
  // The view slot joins the third VELK.INI line, C:\DATA\, to A.XYZ, while the file slot keeps the
  // bare name.
  EXPECT_EQ(Received(), "program VELKV.EXE\nmode 1\nview C:\\DATA\\A.XYZ\nfile A.XYZ\nlines 0\n")
      << t.Screen();
}

}  // namespace
