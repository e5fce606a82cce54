// Writing whole buffers and finding programs on PATH.
#include "platform/host/host.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/support/temp_dir.h"

namespace platform {
namespace {

// WriteAll has to carry on until the whole buffer is out, and must report how far it got both on
// success and on failure.
TEST(WriteAll, WritesMoreThanAPipeHoldsAndReportsAFailure) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string big(1 << 20, 'x');
  std::string got;
  // The reader has to run before WriteAll starts: 1 MiB does not fit into the pipe, so without a
  // second thread the write would block for good.
  std::thread reader([&] {
    char buf[65536];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
  });
  size_t done = 0;
  EXPECT_EQ(WriteAll(fds[1], big, &done), 0);
  EXPECT_EQ(done, big.size());
  // read returns 0 only once the write end is closed, so closing after the join would leave the
  // reader waiting and the test hanging.
  close(fds[1]);
  reader.join();
  EXPECT_EQ(got, big);
  close(fds[0]);

  // A pipe nobody reads: the errno of the failed write, nothing counted.
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  struct sigaction ignore {
  }, old{};
  // By default SIGPIPE ends the process, and no errno would come back; ignored, the write fails
  // with EPIPE instead.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &old);
  EXPECT_EQ(WriteAll(fds[1], "abc", &done), EPIPE);
  // done still held 1048576 from the first call, so this also shows that a failing call sets it
  // anew.
  EXPECT_EQ(done, 0u);
  sigaction(SIGPIPE, &old, nullptr);
  close(fds[1]);
}

TEST(FindOnPath, TakesTheFirstRegularProgramInPathOrder) {
  testsupport::TempDir dir;
  std::string base = dir.path().string();
  std::string plain = dir.Write("a/tool", "not executable");
  std::string program = dir.Write("b/tool", "#!/bin/sh\n");
  std::string later = dir.Write("c/tool", "#!/bin/sh\n");
  std::filesystem::create_directories(dir.path() / "d" / "tool");  // a directory of that name
  chmod(program.c_str(), 0755);
  chmod(later.c_str(), 0755);
  const char* old = std::getenv("PATH");
  // Copied because setenv may invalidate the pointer getenv returned.
  std::string saved = old ? old : "";
  // The search meets a directory, an empty entry and a file without execute permission before b; c
  // holds a second match that must lose.
  setenv("PATH", (base + "/d::" + base + "/a:" + base + "/b/:" + base + "/c").c_str(), 1);
  // The entry ends in a slash, yet the result has just one before the name.
  EXPECT_EQ(FindOnPath("tool"), base + "/b/tool");
  EXPECT_EQ(FindOnPath("none"), "");
  EXPECT_EQ(FindOnPath("b/tool"), "");  // a path is no command word
  EXPECT_EQ(FindOnPath(""), "");
  setenv("PATH", saved.c_str(), 1);
}

// Control bytes show as a caret and the byte with bit 6 flipped: 1Bh gives ^[ and 7Fh gives ^?. M-
// stands for a set high bit, so a stray C3h shows as M-C. A C1 control in UTF-8 shows once, from
// its code point, not as two bytes.
TEST(Visible, ControlCharactersShowAndNeverAct) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain 漢字 ｶﾅ é ✓", "plain 漢字 ｶﾅ é ✓"},
      {"\x1b]52;c;cm0gLXJmIH4=\x07", "^[]52;c;cm0gLXJmIH4=^G"},  // OSC 52 into the clipboard
      {"\x1b[2J\r\n\t\b", "^[[2J^M^J^I^H"},
      {std::string("a\0b\x7F", 4), "a^@b^?"},
      {"\xC2\x9B"
       "31m \xC2\x85",
       "M-^[31m M-^E"},  // C1 controls written in UTF-8
      {"\x9B"
       "1m \xC3 \xE6\xBC",
       "M-^[1m M-C M-fM-<"},                           // bytes that are no UTF-8
      {"\xC0\xAF \xED\xA0\x80", "M-@M-/ M-mM- M-^@"},  // overlong, surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(Visible(c.in), c.out) << c.out;
}

TEST(Fnv1a, KnownValues) {
  // Checked at compile time, so Fnv1a must stay constexpr; empty input leaves the hash's start
  // value.
  static_assert(Fnv1a("") == 2166136261u);
  EXPECT_EQ(Fnv1a("a"), 0xE40C292Cu);
  EXPECT_EQ(Fnv1a("foobar"), 0xBF9CF968u);
}

}  // namespace
}  // namespace platform
