// The stand-in main program: its suite directory and a real program start.
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/text/sjis.h"
#include "tests/platform_dos/fixture.h"
#include "velk/suite.h"

using namespace platform;
using dostest::DosTest;

namespace {

class VelkTest : public DosTest {
 protected:
  void Executable(const std::string& name) {
    Put(name, "#!/bin/sh\n");
    chmod(Host(name).c_str(), 0755);
  }
};

TEST_F(VelkTest, FirstUseFillsTheSuiteDirectory) {
  MkDir("bin");
  Executable("bin/velk");
  Executable("bin/velkv");
  Put("VELK.DOC", "manual\r\n");
  MkDir("home");
  Put("home/VELKD.EXE", "mine");  // a file of the user's stays
  std::string home = Host("home");
  ASSERT_EQ(velk::PrepareSuite(home, Host("bin"), {Host("NONE.DOC"), Host("VELK.DOC")}, dos()), "");
  char buf[4096];
  ssize_t n = readlink((home + "/VELKV.EXE").c_str(), buf, sizeof buf);
  EXPECT_EQ(std::string(buf, n > 0 ? n : 0), Host("bin/velkv"));
  EXPECT_EQ(access((home + "/VELK.EXE").c_str(), X_OK), 0);
  EXPECT_NE(access((home + "/VELKE.EXE").c_str(), F_OK), 0);  // not built
  EXPECT_EQ(dostest::ReadHost(home + "/VELKD.EXE"), "mine");
  EXPECT_EQ(dostest::ReadHost(home + "/VELK.DOC"), "manual\r\n");
  Put("VELK.DOC", "rebuilt\r\n");  // the manual shown is the one built last
  EXPECT_EQ(dostest::ReadHost(home + "/VELK.DOC"), "rebuilt\r\n");
  unlink((home + "/VELK.DOC").c_str());
  Put("home/VELK.DOC", "own\r\n");  // as is a manual of the user's
  ASSERT_EQ(velk::PrepareSuite(home, Host("bin"), {Host("VELK.DOC")}, dos()), "");
  EXPECT_EQ(dostest::ReadHost(home + "/VELK.DOC"), "own\r\n");

  // The default VELK.INI reads as 13 items through the field input.
  dos().ChangeDirectory(dos().DosPath(home));
  Dos& d = dos();
  d.Open("VELK.INI", FileMode::kInput, 1);
  std::vector<std::string> items;
  for (int i = 1; i <= 12; ++i) items.push_back(d.InputField(1));
  EXPECT_EQ(d.InputInteger(1), 0);
  EXPECT_TRUE(d.Eof(1));
  d.Close(1);
  EXPECT_EQ(items[2], d.DosPath(home) + "\\");
  EXPECT_EQ(items[3], "cal");
  EXPECT_EQ(dostest::ReadHost(home + "/VELK.INI").find("\n"),
            dostest::ReadHost(home + "/VELK.INI").find("\r\n") + 1);

  // An existing VELK.INI is the main program's own and is kept.
  dostest::WriteHost(home + "/VELK.INI", "edited\r\n");
  ASSERT_EQ(velk::PrepareSuite(home, Host("bin"), {}, dos()), "");
  EXPECT_EQ(dostest::ReadHost(home + "/VELK.INI"), "edited\r\n");
}

TEST_F(VelkTest, StartHandsTheSlotsToTheProgram) {
  MkDir("home");
  std::string home = Host("home");
  ASSERT_EQ(symlink(HANDOVER_PROBE, (home + "/PROBE.EXE").c_str()), 0);
  Put("doc.txt", "x");
  std::string cmd =
      "cd '" + dir_ + "' && VELK_HOME='" + home +
      "' '" VELK_BINARY
      "' start probe.exe --mode -1 --view doc.txt --name '日本.TXT' --return VELKV.EXE";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  HandOverBlock b = DecodeHandOver(dostest::ReadHost(home + "/PROBE.OUT"));
  EXPECT_EQ(b.HandOverMode, -1);
  EXPECT_EQ(b.HandOverViewFile, dos().CurrentDirectory() + "\\DOC.TXT");
  EXPECT_EQ(b.HandOverFileName, Sjis("日本.TXT"));
  EXPECT_EQ(b.ReturnProgram, "VELKV.EXE");
  // A program that is not in the suite directory is a clear failure.
  cmd = "VELK_HOME='" + home + "' '" VELK_BINARY "' start NOSUCH.EXE 2>/dev/null";
  int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
}

TEST(VelkStart, Arguments) {
  velk::StartRequest r;
  EXPECT_EQ(velk::ParseStart({"VELKD.EXE", "--return", "VELKV.EXE", "--mode", "4"}, r), "");
  EXPECT_EQ(r.program, "VELKD.EXE");
  EXPECT_TRUE(r.has_mode && r.mode == 4 && r.has_return && !r.has_view);
  EXPECT_NE(velk::ParseStart({"X", "--mode", "99999"}, r), "");
  EXPECT_NE(velk::ParseStart({"X", "--view"}, r), "");
  EXPECT_NE(velk::ParseStart({}, r), "");
}

}  // namespace
