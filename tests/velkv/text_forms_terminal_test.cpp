// velk on a UTF-8 file in a real terminal: kanji lines, long lines that wrap
// at column 80, and characters Shift-JIS lacks, shown as from Shift-JIS.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/suite_terminal.h"

namespace {

std::string Rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string Row(const std::string& screen, int row) {
  size_t start = 0;
  for (int r = 1; r < row && start != std::string::npos; ++r)
    if ((start = screen.find('\n', start)) != std::string::npos) ++start;
  if (start == std::string::npos) return "";
  std::string s = screen.substr(start, screen.find('\n', start) - start);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

struct Utf8InTerminal : testsupport::SuiteInTerminal {};

TEST_F(Utf8InTerminal, KanjiLongLinesAndMissingCharacters) {
  std::string text;
  for (int i = 1; i <= 300; ++i) {
    text += "漢字の行 " + std::to_string(i) + "\n";
    if (i % 10 == 0) text += Rep("長い行", 20) + "\n";  // 120 bytes in Shift-JIS: two display lines
  }
  text += "絵文字 \xF0\x9F\x98\x80 と é の行|\n";
  std::string file = dir.Write("utf8.txt", text);

  auto t = StartVelk(testsupport::ShellQuote(file));
  // 300 lines, 30 of them wrapped, the last line and the empty one behind it.
  ASSERT_TRUE(t->WaitFor(" 362 /    1")) << t->Last();
  std::string screen = t->Screen();
  EXPECT_EQ(Row(screen, 4), "漢字の行 1") << screen;
  EXPECT_EQ(Row(screen, 13), "漢字の行 10") << screen;
  EXPECT_EQ(Row(screen, 14), Rep("長い行", 13) + "長") << screen;
  EXPECT_EQ(Row(screen, 15), "い行" + Rep("長い行", 6)) << screen;
  EXPECT_EQ(Row(screen, 16), "漢字の行 11") << screen;

  // The last line, read back from the end of the file.
  t->Keys("M-y");
  ASSERT_TRUE(t->WaitFor("S: 最終行")) << t->Last();
  t->Keys("s");
  ASSERT_TRUE(t->WaitFor("絵文字 〓 と 〓 の行|")) << t->Last();
  EXPECT_NE(t->Last().find("漢字の行 300"), std::string::npos) << t->Last();
}

}  // namespace
