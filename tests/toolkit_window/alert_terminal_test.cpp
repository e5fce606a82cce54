// An alert in a real terminal (tmux): answered by Enter, by Escape and by a
// mouse click (SGR mouse reports).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/tmux.h"

namespace {

using testsupport::TmuxSession;

TEST(AlertTerminal, AnsweredByEnterEscapeAndAClick) {
  if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  TmuxSession s(ALERT_DEMO, "/tmp");
  ASSERT_TRUE(s.WaitFor("Save the file?")) << s.Last();
  EXPECT_NE(s.Last().find("ファイルを保存しますか？"), std::string::npos) << s.Last();
  EXPECT_NE(s.Last().find("< Yes >"), std::string::npos) << s.Last();
  EXPECT_NE(s.Last().find("< Cancel >"), std::string::npos) << s.Last();

  s.Keys("Enter");  // the default button
  ASSERT_TRUE(s.WaitFor("answer 1: 1")) << s.Last();
  ASSERT_TRUE(s.WaitFor("Save the file?")) << s.Last();

  s.Keys("Escape");  // the "Cancel" button
  ASSERT_TRUE(s.WaitFor("answer 2: 3")) << s.Last();
  ASSERT_TRUE(s.WaitFor("Save the file?")) << s.Last();

  // "< No >" stands in columns 35-40 of row 14.
  s.Bytes("\x1b[<0;37;14M");
  s.Bytes("\x1b[<0;37;14m");
  ASSERT_TRUE(s.WaitFor("answer 3: 2")) << s.Last();
  EXPECT_EQ(s.Last().find("Save the file?"), std::string::npos) << s.Last();
}

}  // namespace
