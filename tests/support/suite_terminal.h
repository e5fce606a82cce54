// The suite in a real terminal: a fresh directory holding the suite
// directory ("home"), and velk started in it in tmux. The test target
// defines VELK_BIN_DIR (the folder of the built programs).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/sjis.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace testsupport {

// n lines "漢字の行 1" ... in Shift-JIS, each ended by CR LF.
inline std::string KanjiLines(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += platform::Sjis("漢字の行 ") + std::to_string(i) + "\r\n";
  return text;
}

class SuiteInTerminal : public ::testing::Test {
 protected:
  TempDir dir;
  std::string home = (dir.path() / "home").string();

  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
#ifdef VELK_BIN_DIR
  // velk with its arguments (shell words), VELK_HOME = home, and env.
  std::unique_ptr<TmuxSession> StartVelk(const std::string& args,
                                         std::vector<std::string> env = {}) {
    env.insert(env.begin(), "VELK_HOME=" + home);
    return std::make_unique<TmuxSession>(std::string(VELK_BIN_DIR) + "/velk " + args,
                                         dir.path().string(), env);
  }
#endif
};

}  // namespace testsupport
