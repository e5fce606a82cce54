// The stand-in main program: its suite directory, what it trusts to run
// from there, what it shows of what it received, and a real program start.
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/host/settings.h"
#include "platform/text/sjis.h"
#include "tests/platform_dos/fixture.h"
#include "velk/calendar.h"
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
  // Runs a shell command line; its exit status, with standard output and
  // error in out.
  int Run(const std::string& cmd, std::string& out) {
    out.clear();
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// Restores an environment variable when the scope ends.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    const char* v = getenv(name);
    had_ = v != nullptr;
    if (v) value_ = v;
  }
  ~SavedVariable() {
    if (had_)
      setenv(name_, value_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string value_;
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
  EXPECT_EQ(items[3], d.DosPath(home) + "\\VELK.EXE calendar");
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

TEST_F(VelkTest, WithoutHomeTheSuiteDirectoryIsInTheUsersOwnHome) {
  SavedVariable home("HOME"), velk_home("VELK_HOME");
  unsetenv("VELK_HOME");
  const passwd* pw = getpwuid(getuid());
  ASSERT_NE(pw, nullptr);
  std::string own = std::string(pw->pw_dir) + "/.velk";
  unsetenv("HOME");
  EXPECT_EQ(settings::SuiteHome(), own);
  setenv("HOME", "", 1);
  EXPECT_EQ(settings::SuiteHome(), own);
  setenv("HOME", "/home/someone", 1);
  EXPECT_EQ(settings::SuiteHome(), "/home/someone/.velk");
}

TEST_F(VelkTest, RunsProgramsOnlyFromADirectoryNoOneElseCanChange) {
  // The test runs as root, so other owners can be made; the check is asked
  // for this process's uid.
  if (getuid() != 0) GTEST_SKIP() << "needs root to give files to other owners";
  const uid_t me = getuid(), other = 4242;
  const gid_t other_group = 4343;
  MkDir("bin");
  Executable("bin/velkv");
  struct Case {
    const char* what;
    std::function<void(const std::string& home)> make;
    const char* names;  // what the message names besides the directory; "" when accepted
  } cases[] = {
      {"private", [](const std::string&) {}, ""},
      {"writable by others", [](const std::string& h) { chmod(h.c_str(), 0757); }, "others"},
      {"writable by a group",
       [&](const std::string& h) {
         ASSERT_EQ(chown(h.c_str(), me, other_group), 0);
         chmod(h.c_str(), 0775);
       },
       "its group"},
      {"of another owner", [&](const std::string& h) { ASSERT_EQ(chown(h.c_str(), other, 0), 0); },
       "uid 4242"},
      {"a program of another owner",
       [&](const std::string& h) {
         std::string p = h + "/CAL";
         dostest::WriteHost(p, "#!/bin/sh\n");
         chmod(p.c_str(), 0755);
         ASSERT_EQ(chown(p.c_str(), other, 0), 0);
       },
       "CAL belongs to uid 4242"},
      {"a program others can write",
       [&](const std::string& h) {
         std::string p = h + "/CAL";
         dostest::WriteHost(p, "#!/bin/sh\n");
         chmod(p.c_str(), 0757);
       },
       "CAL can be written by others"},
      {"a link to a program others can write",
       [&](const std::string&) { chmod(Host("bin/velkv").c_str(), 0777); }, "bin/velkv"},
      {"a link of another owner",
       [&](const std::string& h) { ASSERT_EQ(lchown((h + "/VELKV.EXE").c_str(), other, 0), 0); },
       "VELKV.EXE is a link of uid 4242"},
      {"below a directory others can write",
       [&](const std::string&) { chmod(Host("up").c_str(), 0777); }, "up can be written"},
      {"below a sticky one, as /tmp", [&](const std::string&) { chmod(Host("up").c_str(), 01777); },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Host("up"));
    MkDir("up");
    MkDir("up/home");
    chmod(Host("bin/velkv").c_str(), 0755);
    std::string home = Host("up/home");
    ASSERT_EQ(velk::PrepareSuite(home, Host("bin"), {}, dos()), "");
    c.make(home);
    std::string message = velk::CheckSuiteDirectory(home, me);
    if (*c.names == 0) {
      EXPECT_EQ(message, "");
      continue;
    }
    EXPECT_NE(message.find("suite directory " + home + ":"), std::string::npos) << message;
    EXPECT_NE(message.find(c.names), std::string::npos) << message;
  }
  // Another user's files are not this one's: the same directory judged for
  // another uid is refused, while root's own files pass for anyone.
  std::filesystem::remove_all(Host("up"));
  MkDir("up");
  MkDir("up/home");
  EXPECT_EQ(velk::CheckSuiteDirectory(Host("up/home"), other), "");
  ASSERT_EQ(chown(Host("up/home").c_str(), 4444, 0), 0);
  EXPECT_NE(velk::CheckSuiteDirectory(Host("up/home"), other), "");
}

TEST_F(VelkTest, RefusesToStartFromAnOpenSuiteDirectory) {
  MkDir("home");
  std::string home = Host("home");
  ASSERT_EQ(symlink(HANDOVER_PROBE, (home + "/PROBE.EXE").c_str()), 0);
  chmod(home.c_str(), 0777);
  std::string out;
  EXPECT_EQ(Run("VELK_HOME='" + home + "' '" VELK_BINARY "' start PROBE.EXE", out), 1);
  EXPECT_NE(out.find("suite directory " + home), std::string::npos) << out;
  EXPECT_NE(access((home + "/PROBE.OUT").c_str(), F_OK), 0) << "the program ran";
  chmod(home.c_str(), 0755);
  EXPECT_EQ(Run("VELK_HOME='" + home + "' '" VELK_BINARY "' start PROBE.EXE", out), 0) << out;
  EXPECT_EQ(access((home + "/PROBE.OUT").c_str(), F_OK), 0);
}

TEST_F(VelkTest, WhatItReceivedShowsControlCharactersInsteadOfSendingThem) {
  // A title, the clipboard through OSC 52, a cleared screen.
  const std::string hostile = "\x1b]0;owned\x07\x1b]52;c;cm0gLXJmIH4=\x07\x1b[2J";
  const std::string shown = "^[]0;owned^G^[]52;c;cm0gLXJmIH4=^G^[[2J";
  HandOverBlock b;
  b.HandOverMode = 4;
  b.HandOverViewFile = "C:\\" + hostile;
  b.EditedLines = {"edited " + hostile};
  std::vector<std::string> lines = velk::DescribeBlock(b);
  EXPECT_EQ(lines[1], "HandOverViewFile C:\\" + shown);
  EXPECT_EQ(lines.back(), "  1: edited " + shown);  // counted from 1
  Put("TEMP1.TMP", "line " + hostile + "\r\n\x1b[?1049h\r\n");
  EXPECT_EQ(velk::DescribeRangeFile(Host("TEMP1.TMP")),
            (std::vector<std::string>{"TEMP1.TMP        2 lines", "  1: line " + shown,
                                      "  2: ^[[?1049h"}));

  // What velk prints: the block a program handed over, the range file in the
  // directory it was started in, and its messages.
  MkDir("home");
  MkDir("tmp");
  std::string home = Host("home"), file = Host("tmp/velk-handover-test");
  dostest::WriteHost(file, EncodeHandOver(b));
  chmod(file.c_str(), 0600);
  std::string out;
  Run("TMPDIR='" + Host("tmp") + "' VELK_HANDOVER='" + file + "' VELK_HOME='" + home + "' '" +
          VELK_BINARY "' </dev/null",
      out);
  EXPECT_NE(out.find("  1: line " + shown), std::string::npos) << out;
  EXPECT_NE(out.find("HandOverViewFile C:\\" + shown), std::string::npos) << out;
  Run("VELK_HOME='" + home + "' '" VELK_BINARY "' '" + hostile +
          "\x9b"
          "1m'",
      out);
  EXPECT_NE(out.find("velk: " + shown + "M-^[1m: no such file"), std::string::npos) << out;
  Run("VELK_HOME='" + home + "' '" VELK_BINARY "' start '" + hostile + "'", out);
  EXPECT_NE(out.find(shown), std::string::npos) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos) << out;
}

TEST(VelkCalendar, OneLineOfTodaysWeekWithTodayMarked) {
  struct Case {
    int year, month, day;  // today
    const char* line;
  } cases[] = {
      {2027, 1, 3, "2027年 1月  [日  3]  月  4   火  5   水  6   木  7   金  8   土  9"},
      {2027, 1, 6, "2027年 1月   日  3   月  4   火  5  [水  6]  木  7   金  8   土  9"},
      // A week across the end of a month and of a year shows the others' M/D.
      {2026, 12, 31, "2026年12月   日 27   月 28   火 29   水 30  [木 31]  金 1/1   土 1/2"},
      {2027, 3, 1, "2027年 3月   日 2/28  [月  1]  火  2   水  3   木  4   金  5   土  6"},
  };
  for (const Case& c : cases) {
    std::tm today{};
    today.tm_year = c.year - 1900, today.tm_mon = c.month - 1, today.tm_mday = c.day;
    std::string line = velk::CalendarLine(today);
    EXPECT_EQ(line, c.line);
    int columns = 0;  // the screen's: two for each Japanese character
    for (char32_t cp : platform::CodePoints(line)) columns += cp < 0x80 ? 1 : 2;
    EXPECT_LE(columns, 78) << line;
  }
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
