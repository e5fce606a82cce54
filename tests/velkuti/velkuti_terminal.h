// The real VELKUTI in tmux: a directory holding VELK.INI (twelve items and the
// data file DATA.DAT), and stand-ins for the outside tools in its bin/, which
// comes first on the program's search path. The test target defines
// VELKUTI_BINARY.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace velkuti_test {

struct VelkutiInTerminal : ::testing::Test {
  testsupport::TempDir dir;

  void SetUp() override {
    if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    if (!std::filesystem::exists(VELKUTI_BINARY)) GTEST_SKIP() << "the program is not built";
    std::string ini;
    for (int i = 1; i <= 12; ++i) ini += "item" + std::to_string(i) + "\r\n";
    dir.Write("VELK.INI", ini + "DATA.DAT\r\n");
  }
  // An outside tool bin/name, a shell script.
  void Tool(const std::string& name, const std::string& script) {
    std::string path = dir.Write("bin/" + name, "#!/bin/sh\n" + script);
    chmod(path.c_str(), 0755);
  }
  std::string Command() const { return testsupport::ShellQuote(VELKUTI_BINARY); }
  std::vector<std::string> Env() const {
    const char* path = std::getenv("PATH");
    return {"PATH=" + (dir.path() / "bin").string() + ":" + (path ? path : "/usr/bin:/bin"),
            "VELK_HOME=" + dir.path().string()};
  }
};

}  // namespace velkuti_test
