// In a real terminal: VELKV's manual item opens VELK.DOC in VELKD, contents
// jumps by Enter and by a double click, F4 back, and "Q 終了" returns to
// VELKV; without VELK.DOC, the alert leads to the main program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/sjis.h"
#include "tests/support/suite_terminal.h"

namespace {

using testsupport::TmuxSession;

// The manual's lines in UTF-8; each is one display line.
std::vector<std::string> ManualLines() {
  std::ifstream in(std::string(VELK_BIN_DIR) + "/VELK.DOC", std::ios::binary);
  std::string doc(std::istreambuf_iterator<char>(in), {});
  std::vector<std::string> lines;
  std::istringstream text(platform::Utf8(doc));
  for (std::string l; std::getline(text, l);) lines.push_back(l.substr(0, l.size() - 1));
  return lines;
}

// The display line (1-based) of the first line that begins with prefix after
// blanks.
int LineOf(const std::vector<std::string>& lines, const std::string& prefix) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find_first_not_of(' ') != std::string::npos &&
        lines[i].compare(lines[i].find_first_not_of(' '), prefix.size(), prefix) == 0)
      return static_cast<int>(i) + 1;
  return 0;
}

// The status row's current-line number, as it stands after "／".
std::string CurrentLine(int n) {
  std::string digits = std::to_string(n);
  return "／ " + std::string(5 - digits.size(), ' ') + digits;
}

std::string ScreenRow(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  for (int r = 1; r <= row && std::getline(in, line); ++r) {
  }
  return line;
}

std::string Click(int row, int col) {
  std::string at = std::to_string(col) + ";" + std::to_string(row);
  return "\x1b[<0;" + at + "M" + "\x1b[<0;" + at + "m";
}

struct Manual : testsupport::SuiteInTerminal {
  std::string file;

  void SetUp() override {
    SuiteInTerminal::SetUp();
    if (IsSkipped()) return;
    file = dir.Write("notes.txt", platform::Sjis("メモの一行目\r\n二行目\r\n"));
  }
  std::unique_ptr<TmuxSession> StartViewer() {
    auto t = StartVelk(testsupport::ShellQuote(file));
    EXPECT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
    return t;
  }
  static void OpenManual(TmuxSession& t) {
    t.Keys("M-m");
    ASSERT_TRUE(t.WaitFor("M: マニュアル")) << t.Last();
    t.Keys("m");
  }
};

TEST_F(Manual, FromTheViewerThroughContentsJumpsAndBack) {
  const std::vector<std::string> lines = ManualLines();
  const int toc2 = LineOf(lines, "2. スイートの起動"), chapter2 = LineOf(lines, "■ 2.");
  const int chapter3 = LineOf(lines, "■ 3.");
  ASSERT_TRUE(toc2 && chapter2 && chapter3);
  auto t = StartViewer();
  OpenManual(*t);
  ASSERT_TRUE(t->WaitFor("目　　次")) << t->Last();
  ASSERT_TRUE(t->WaitFor("右端の指定行のリターンでジャンプ")) << t->Last();

  // F3 puts the contents line of chapter 2 on the first text row.
  t->Keys("F3");
  ASSERT_TRUE(t->WaitFor("ジャンプする行の入力")) << t->Last();
  t->Keys(std::to_string(toc2) + " Enter");
  ASSERT_TRUE(t->WaitFor(CurrentLine(toc2))) << t->Last();
  t->Keys("Enter");
  ASSERT_TRUE(t->WaitFor(CurrentLine(chapter2))) << t->Last();
  EXPECT_NE(ScreenRow(t->Last(), 3).find("2. スイートの起動（velk）"), std::string::npos)
      << t->Last();

  // Back, then a double click on the row below, chapter 3's contents line.
  t->Keys("F4");
  ASSERT_TRUE(t->WaitFor(CurrentLine(toc2))) << t->Last();
  t->Bytes(Click(4, 20) + Click(4, 20));
  ASSERT_TRUE(t->WaitFor(CurrentLine(chapter3 + 1))) << t->Last();
  EXPECT_NE(ScreenRow(t->Last(), 3).find("3. 端末での操作（キーとマウス）"), std::string::npos)
      << t->Last();

  // "Q 終了" starts VELKV again on the same file.
  t->Keys("M-a");
  ASSERT_TRUE(t->WaitFor("Q 終了")) << t->Last();
  t->Keys("q");
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  EXPECT_NE(t->Last().find("メモの一行目"), std::string::npos) << t->Last();
}

TEST_F(Manual, MissingDocumentLeadsToTheMainProgram) {
  auto t = StartViewer();
  std::filesystem::remove(std::filesystem::path(home) / "VELK.DOC");
  OpenManual(*t);
  ASSERT_TRUE(t->WaitFor("VELK.DOCファイル")) << t->Last();
  t->Keys("Enter");
  ASSERT_TRUE(t->WaitFor("stand-in for the main program VELK.EXE")) << t->Last();
}

}  // namespace
