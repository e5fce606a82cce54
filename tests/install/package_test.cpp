// The Debian package: made by cpack from this build, its control fields and
// contents read back with dpkg-deb, and the suite run from an extracted copy
// in a real terminal, from another directory.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

using testsupport::RunCapture;
using testsupport::ShellQuote;

bool Have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

class Package : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Have("cpack") || !Have("dpkg-deb") || !Have("dpkg-shlibdeps"))
      GTEST_SKIP()
          << "cpack, dpkg-deb or dpkg-shlibdeps missing (scripts/setup-deps.sh installs them)";
    std::string out =
        RunCapture("cpack -G DEB --config " + ShellQuote(BUILD_DIR "/CPackConfig.cmake") + " -B " +
                   ShellQuote(dir.path().string()) + " 2>&1");
    deb = RunCapture("ls " + ShellQuote(dir.path().string()) + "/velk_*.deb 2>/dev/null");
    while (!deb.empty() && deb.back() == '\n') deb.pop_back();
    ASSERT_FALSE(deb.empty()) << out;
  }
  std::string Field(const std::string& name) {
    std::string v = RunCapture("dpkg-deb -f " + ShellQuote(deb) + " " + name);
    while (!v.empty() && v.back() == '\n') v.pop_back();
    return v;
  }

  testsupport::TempDir dir;
  std::string deb;
};

// One package for all the checks: making it takes a while.
TEST_F(Package, ControlFieldsContentsAndAnExtractedCopy) {
  EXPECT_EQ(Field("Package"), "velk");
  EXPECT_EQ(Field("Version"), VELK_VERSION);
  std::string depends = Field("Depends");
  EXPECT_NE(depends.find("libc6"), std::string::npos) << depends;  // from dpkg-shlibdeps
  EXPECT_NE(depends.find("fonts-ipafont-mincho"), std::string::npos) << depends;
  std::string contents = RunCapture("dpkg-deb -c " + ShellQuote(deb));
  for (const char* entry : {"./usr/bin/velk -> ../libexec/velk/velk", "./usr/libexec/velk/velk\n",
                            "./usr/libexec/velk/velkv\n", "./usr/libexec/velk/velkd\n",
                            "./usr/libexec/velk/velke\n", "./usr/libexec/velk/velkuti\n",
                            "./usr/libexec/velk/velk-pdf\n", "./usr/share/velk/VELK.DOC\n",
                            "./usr/share/velk/SAMPLE.TXT\n", "./usr/share/man/man1/velk.1\n",
                            "./usr/share/man/man1/velkv.1\n", "./usr/share/man/man1/velkd.1\n",
                            "./usr/share/man/man1/velke.1\n", "./usr/share/man/man1/velkuti.1\n"})
    EXPECT_NE(contents.find(entry), std::string::npos) << entry << "\n" << contents;
  // Nothing of the build or source tree is baked into the programs (the
  // sanitizers keep the file names of their own records, so not there).
  std::string root = dir.path().string() + "/root";
  ASSERT_EQ(std::system(("dpkg-deb -x " + ShellQuote(deb) + " " + ShellQuote(root)).c_str()), 0);
#ifndef VELK_SANITIZED
  std::string baked = RunCapture("grep -l -r -F " + ShellQuote(SOURCE_DIR) + " " +
                                 ShellQuote(root + "/usr/libexec") + " 2>/dev/null");
  EXPECT_EQ(baked, "");
#endif

  // The extracted copy shows a file, started from another directory.
  if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux missing";
  ASSERT_EQ(std::system(("mkdir -p " + ShellQuote(dir.path().string() + "/elsewhere")).c_str()), 0);
  testsupport::TmuxSession t(
      ShellQuote(root + "/usr/bin/velk") + " " + ShellQuote(root + "/usr/share/velk/SAMPLE.TXT"),
      dir.path().string() + "/elsewhere", {"VELK_HOME=" + dir.path().string() + "/home"});
  ASSERT_TRUE(t.WaitFor("見本ファイル", 30000)) << t.Last();
  // The first run filled the suite directory from the package.
  std::string listing = RunCapture("ls " + ShellQuote(dir.path().string() + "/home"));
  for (const char* name : {"VELK.DOC", "VELK.INI", "VELKV.EXE", "VELKD.EXE"})
    EXPECT_NE(listing.find(name), std::string::npos) << name << "\n" << listing;
}

}  // namespace
