// Every program's own options, answered without a terminal: --version (one
// line), --help (usage), and an unknown option refused with exit status 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Answer {
  int status = -1;
  std::string out;
};

// The program with args, its standard input from /dev/null and no terminal
// (setsid), standard error joined to standard output when asked.
Answer Start(const std::string& program, const std::string& args, bool with_stderr) {
  std::string cmd = "setsid '" + std::string(VELK_BIN_DIR) + "/" + program + "' " + args +
                    " </dev/null" + (with_stderr ? " 2>&1" : " 2>/dev/null");
  Answer r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

TEST(ProgramOptions, VersionHelpAndUnknownOptions) {
  for (const char* program : {"velk", "velk-pdf", "velkv", "velkd", "velke", "velkuti"}) {
    SCOPED_TRACE(program);
    Answer v = Start(program, "--version", false);
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, std::string(program) + " (VELK suite) " VELK_VERSION "\n");
    Answer h = Start(program, "--help", false);
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.out.rfind("usage: ", 0), 0u) << h.out;
    EXPECT_NE(h.out.find(program), std::string::npos) << h.out;
    Answer bad = Start(program, "--no-such-option", true);
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("unknown option --no-such-option"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("usage: "), std::string::npos) << bad.out;
  }
}

}  // namespace
