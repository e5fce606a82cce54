// The hand-over file's life: a program outside the suite gets none, a
// start that fails takes it away and a start leaves nothing in TMPDIR; the
// reader takes only a sealed memory file of ours or a private file of one
// link, and a TMPDIR that is gone falls back to /tmp.
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>

#include "fixture.h"
#include "platform/host/host.h"
#include "platform/start/process.h"
#include "tests/support/temp_dir.h"

using namespace platform;
using dostest::DosTest;

namespace {

// Checks how a HandOverBlock reaches the next program: which carriers the reader accepts, which it
// refuses, and what remains on disk. SetUp points TMPDIR at a directory of the test's own, Start
// forks and runs ExecProgram in the child, and Left lists the velk- names still there. The tests
// of the reader need no fork: they set VELK_HANDOVER themselves and call ReceivedHandOver in the
// test process. Environment variables are shared by all tests of the process, so TearDown restores
// TMPDIR and removes VELK_HANDOVER.
class HandOverFileTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    const char* t = getenv("TMPDIR");
    old_tmp_ = t ? t : "";
    // TMPDIR unset and TMPDIR set to nothing both leave old_tmp_ empty; this flag keeps them apart
    // for TearDown.
    had_tmp_ = t != nullptr;
    MkDir("tmp");
    setenv("TMPDIR", Host("tmp").c_str(), 1);
  }
  void TearDown() override {
    if (had_tmp_)
      setenv("TMPDIR", old_tmp_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    unsetenv("VELK_HANDOVER");
    DosTest::TearDown();
  }
  // Starts host_path in a forked child as a program start does; its exit status.
  int Start(const std::string& host_path, const HandOverBlock& b,
            const StartOptions& options = {}) {
    // ExecProgram replaces the process or ends it, so it runs in a child while the test itself
    // goes on to wait.
    pid_t pid = fork();
    if (pid == 0) {
      close(2);  // the failed start's message is expected
      ExecProgram(host_path, b, options);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which no exit status from 0 to 255 can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<std::string> Left(const std::string& dir) {
    std::vector<std::string> out;
    if (DIR* d = opendir(dir.c_str())) {
      while (dirent* e = readdir(d))
        if (std::string(e->d_name).rfind("velk-", 0) == 0) out.push_back(e->d_name);
      closedir(d);
    }
    return out;
  }
  // The fields set here make the block differ from an empty one, so a comparison with Block()
  // tells a block that was read from what a refusal gives.
  HandOverBlock Block() {
    HandOverBlock b;
    b.HandOverMode = 4;
    b.HandOverViewFile = "C:\\A.TXT";
    return b;
  }
  std::string old_tmp_;
  bool had_tmp_ = false;
};

TEST_F(HandOverFileTest, AProgramOutsideTheSuiteGetsNoFile) {
  // The script prints the variable without a newline, so TOOL.OUT stays empty when VELK_HANDOVER
  // is unset.
  Put("tool.sh", "#!/bin/sh\nprintf '%s' \"$VELK_HANDOVER\" > TOOL.OUT\n");
  chmod(Host("tool.sh").c_str(), 0755);
  EXPECT_EQ(Start(Host("tool.sh"), Block()), 0);
  EXPECT_EQ(dostest::ReadHost(Host("TOOL.OUT")), "");
  EXPECT_TRUE(Left(Host("tmp")).empty());
  // A start that fails leaves nothing either; a program of the suite gets it.
  EXPECT_EQ(Start(Host("missing"), Block()), 1);
  EXPECT_TRUE(Left(Host("tmp")).empty());
  EXPECT_EQ(Start(HANDOVER_PROBE, Block()), 0);
  EXPECT_EQ(DecodeHandOver(dostest::ReadHost(Host("PROBE.OUT"))), Block());
  EXPECT_TRUE(Left(Host("tmp")).empty());
}

TEST_F(HandOverFileTest, OnlyAPrivateFileOfOneLinkIsRead) {
  struct Case {
    const char* what;
    mode_t mode;
    bool second_link;
    bool read;
  } cases[] = {{"private", 0600, false, true},
               {"readable by others", 0644, false, false},
               {"executable", 0700, false, false},
               {"with a second link", 0600, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = Host("tmp/velk-handover-test");
    dostest::WriteHost(path, EncodeHandOver(Block()));
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    if (c.second_link) {
      ASSERT_EQ(link(path.c_str(), Host("other").c_str()), 0);
    }
    setenv("VELK_HANDOVER", path.c_str(), 1);
    EXPECT_EQ(ReceivedHandOver() == Block(), c.read);
    EXPECT_EQ(access(path.c_str(), F_OK) != 0, c.read);  // what is read is taken away
    unlink(path.c_str());
    unlink(Host("other").c_str());
  }
}

TEST_F(HandOverFileTest, OnlyASealedMemoryFileOfOursIsRead) {
  const std::string text = EncodeHandOver(Block());
  // The text is written before the seals go on, since F_SEAL_WRITE would stop it, and F_ADD_SEALS
  // succeeds only with MFD_ALLOW_SEALING. The file offset is left at the end of the text, so the
  // reader has to start from the beginning by itself.
  auto memory = [&](int seals) {
    int fd = memfd_create("test", MFD_ALLOW_SEALING);
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    if (seals) {
      EXPECT_EQ(fcntl(fd, F_ADD_SEALS, seals), 0);
    }
    return fd;
  };
  const int all = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;
  std::string path = Host("tmp/plain");
  dostest::WriteHost(path, text);
  // With mode 0600 and the right text, this file is refused for its kind and not for its
  // permissions or content.
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  struct Case {
    const char* what;
    int fd;
    bool read;
  } cases[] = {{"sealed memory file", memory(all), true},
               {"memory file open to writes", memory(F_SEAL_SHRINK | F_SEAL_GROW), false},
               {"unsealed memory file", memory(0), false},
               {"plain file", open(path.c_str(), O_RDONLY), false},
               {"standard output", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setenv("VELK_HANDOVER", ("fd:" + std::to_string(c.fd)).c_str(), 1);
    EXPECT_EQ(ReceivedHandOver() == Block(), c.read);
    EXPECT_EQ(getenv("VELK_HANDOVER"), nullptr);
    // Ours is closed once read; any other descriptor is left alone.
    EXPECT_EQ(fcntl(c.fd, F_GETFD) < 0, c.read);
    // The test closes what the reader refused, but keeps descriptor 1, which the test run still
    // writes to.
    if (!c.read && c.fd > 2) close(c.fd);
  }
  // No digits, a non-number, a negative number and one beyond a 32-bit int (2147483647) must each
  // give the empty block.
  for (const char* bad : {"fd:", "fd:x", "fd:-1", "fd:99999999999"}) {
    setenv("VELK_HANDOVER", bad, 1);
    EXPECT_EQ(ReceivedHandOver(), HandOverBlock()) << bad;
  }
}

TEST_F(HandOverFileTest, BlockAndScreenTravelWithAndWithoutMemoryFiles) {
  const std::string screen = "VELK-SCREEN 1\n any bytes \x1b\0 of the screen";
  struct Case {
    const char* memory_files;  // VELK_MEMORY_FILES
    const char* via;
  } cases[] = {{nullptr, "fd fd\n"}, {"0", "path path\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.via);
    if (c.memory_files)
      setenv("VELK_MEMORY_FILES", c.memory_files, 1);
    else
      unsetenv("VELK_MEMORY_FILES");
    StartOptions options;
    options.screen = screen;
    EXPECT_EQ(Start(HANDOVER_PROBE, Block(), options), 0);
    EXPECT_EQ(DecodeHandOver(dostest::ReadHost(Host("PROBE.OUT"))), Block());
    EXPECT_EQ(dostest::ReadHost(Host("SCREEN.OUT")), screen);
    EXPECT_EQ(dostest::ReadHost(Host("VIA.OUT")), c.via);
    EXPECT_TRUE(Left(Host("tmp")).empty()) << "the reader takes its files away";
  }
  // TearDown does not touch this variable, and the last case left it at 0, which would switch
  // later tests to named files.
  unsetenv("VELK_MEMORY_FILES");
}

TEST(ScratchFile, WithoutMemoryFilesAnUnnamedPrivateFileStandsIn) {
  testsupport::TempDir dir;
  std::string old = getenv("TMPDIR") ? getenv("TMPDIR") : "";
  setenv("TMPDIR", dir.path().c_str(), 1);
  setenv("VELK_MEMORY_FILES", "0", 1);
  EXPECT_LT(MemoryFile("test", 0), 0);
  int fd = ScratchFile("velk-test");
  // The environment is put back before the first ASSERT, which would leave the function on
  // failure.
  unsetenv("VELK_MEMORY_FILES");
  old.empty() ? unsetenv("TMPDIR") : setenv("TMPDIR", old.c_str(), 1);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(write(fd, "abc", 3), 3);
  char buf[4] = {};
  // pread names offset 0 because the write moved the file offset to 3; the zeroed fourth byte of
  // buf ends the string.
  EXPECT_EQ(pread(fd, buf, 3, 0), 3);
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(ftruncate(fd, 0), 0);
  struct stat st;
  ASSERT_EQ(fstat(fd, &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u) << "private";
  EXPECT_EQ(st.st_nlink, 0u) << "no name anyone could open";
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "no outside program inherits it";
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  close(fd);
}

TEST_F(HandOverFileTest, AMissingTmpdirFallsBackToTmp) {
  setenv("TMPDIR", Host("gone").c_str(), 1);
  EXPECT_EQ(Start(HANDOVER_PROBE, Block()), 0);
  EXPECT_EQ(DecodeHandOver(dostest::ReadHost(Host("PROBE.OUT"))), Block());
}

}  // namespace
