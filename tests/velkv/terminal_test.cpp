// The viewer's commands in a real terminal: a range marked with the cursor
// keys, written to TEMP1.TMP and handed to velk; a jump typed into the
// line-input dialog; the file chooser walking into a directory and opening a
// file with a Japanese name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/text/sjis.h"
#include "tests/support/suite_terminal.h"

namespace {

using testsupport::TmuxSession;

struct ViewerInTerminal : testsupport::SuiteInTerminal {
  std::string file;

  void SetUp() override {
    SuiteInTerminal::SetUp();
    if (IsSkipped()) return;
    file = dir.Write("notes.txt", testsupport::KanjiLines(499));
  }
  // Waits until the terminal's cursor stands at row, col (1-based).
  static bool CursorAt(TmuxSession& t, int row, int col) {
    std::string want = std::to_string(col - 1) + " " + std::to_string(row - 1) + "\n";
    return testsupport::Eventually(
        [&] { return t.Tmux("display -p '#{cursor_x} #{cursor_y}'") == want; });
  }
  // The characters of a row of capture-pane -e output, each with the
  // background colour (40-47) in force for it: "漢5字7" is 漢 on magenta (45),
  // 字 on white (47). Reverse video (7) swaps the foreground in.
  static std::string Backgrounds(const std::string& colours, int row) {
    std::string out;
    int fg = 7, bg = 0;
    bool reverse = false;
    int r = 1;
    for (size_t i = 0; i < colours.size() && r <= row;) {
      unsigned char c = static_cast<unsigned char>(colours[i]);
      if (c == 0x1b && i + 1 < colours.size() && colours[i + 1] == '[') {
        size_t end = colours.find('m', i);
        std::string params = colours.substr(i + 2, end - i - 2) + ";";
        for (size_t p = 0, q; (q = params.find(';', p)) != std::string::npos; p = q + 1) {
          int n = std::atoi(params.substr(p, q - p).c_str());
          if (n == 0) fg = 7, bg = 0, reverse = false;
          if (n == 7) reverse = true;
          if (n == 27) reverse = false;
          if (n >= 30 && n <= 37) fg = n - 30;
          if (n >= 40 && n <= 47) bg = n - 40;
          if (n == 49) bg = 0;
        }
        i = end + 1;
        continue;
      }
      if (c == '\n') {
        ++r, ++i;
        continue;
      }
      size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      if (r == row && c != ' ') out += colours.substr(i, len) + std::to_string(reverse ? fg : bg);
      i += len;
    }
    return out;
  }
  static std::string Row(const std::string& screen, int row) {
    size_t start = 0;
    for (int r = 1; r < row && start != std::string::npos; ++r)
      if ((start = screen.find('\n', start)) != std::string::npos) ++start;
    return start == std::string::npos ? "" : screen.substr(start, screen.find('\n', start) - start);
  }
};

TEST_F(ViewerInTerminal, MarkedRangeShowsReversedAndReachesTheMainProgram) {
  auto t = StartVelk(testsupport::ShellQuote(file));
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  t->Keys("Down Right");  // line 2, on 字
  ASSERT_TRUE(CursorAt(*t, 5, 3));
  t->Keys("M-s");
  ASSERT_TRUE(t->WaitFor("S: 範囲設定")) << t->Last();
  t->Keys("s");
  t->Keys("Down Right");  // line 3, on の
  ASSERT_TRUE(t->WaitFor(" 500 /    3")) << t->Last();
  ASSERT_TRUE(CursorAt(*t, 6, 5));
  // Black on white from 字 of row 5 to の of row 6 under the cursor; the rest
  // on the magenta desktop.
  std::string colours = t->Screen(true);
  EXPECT_EQ(Backgrounds(colours, 5), "漢5字7の7行727") << colours;
  EXPECT_EQ(Backgrounds(colours, 6), "漢7字7の7行535") << colours;
  EXPECT_EQ(Backgrounds(colours, 7), "漢5字5の5行545") << colours;

  t->Keys("M-s");
  ASSERT_TRUE(t->WaitFor("C: COPY")) << t->Last();
  t->Keys("c");
  ASSERT_TRUE(testsupport::Eventually(
      [&] { return std::filesystem::exists(std::filesystem::path(home) / "TEMP1.TMP"); }));
  t->Keys("M-f");
  ASSERT_TRUE(t->WaitFor("Q: 終 了")) << t->Last();
  t->Keys("q");
  ASSERT_TRUE(t->WaitFor("stand-in for the main program VELK.EXE")) << t->Last();
  // Its menu comes last: the lines above it are all written by then.
  ASSERT_TRUE(t->WaitFor("  q  quit")) << t->Last();
  EXPECT_NE(t->Last().find("TEMP1.TMP        2 lines"), std::string::npos) << t->Last();
  EXPECT_NE(t->Last().find("HandOverMode     4"), std::string::npos) << t->Last();
  EXPECT_NE(t->Last().find("  1: 字の行 2\n"), std::string::npos) << t->Last();
  EXPECT_NE(t->Last().find("  2: 漢字の\n"), std::string::npos) << t->Last();
}

TEST_F(ViewerInTerminal, CopiedRangeReachesTheTerminalsClipboard) {
  auto t = StartVelk(testsupport::ShellQuote(file));
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  t->Tmux("set -s set-clipboard on");
  t->Keys("Down Right");  // from 字 of line 2
  ASSERT_TRUE(CursorAt(*t, 5, 3));
  t->Keys("M-s");
  ASSERT_TRUE(t->WaitFor("S: 範囲設定")) << t->Last();
  t->Keys("s");
  t->Keys("Down Right");  // to の of line 3
  ASSERT_TRUE(t->WaitFor(" 500 /    3")) << t->Last();
  t->Keys("M-s");
  ASSERT_TRUE(t->WaitFor("C: COPY")) << t->Last();
  t->Keys("c");
  std::string buffer;
  EXPECT_TRUE(testsupport::Eventually([&] {
    buffer = t->Tmux("show-buffer");
    return buffer == "字の行 2\n漢字の";
  })) << buffer;
}

TEST_F(ViewerInTerminal, TheWheelScrollsThreeLinesANotchAndClicksNothing) {
  auto t = StartVelk(testsupport::ShellQuote(file));
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  t->Hex("1b 5b 3c 36 35 3b 31 30 3b 31 30 4d");  // SGR wheel down (65) at row 10
  ASSERT_TRUE(t->WaitFor(" 500 /    4")) << t->Last();
  ASSERT_TRUE(CursorAt(*t, 7, 1));
  // Over the menu bar: a notch is no click there either.
  t->Hex("1b 5b 3c 36 34 3b 33 3b 31 4d");  // wheel up (64) at row 1
  ASSERT_TRUE(t->WaitFor(" 500 /    1")) << t->Last();
  EXPECT_EQ(t->Last().find("テキストファイルを開く"), std::string::npos) << t->Last();
}

TEST_F(ViewerInTerminal, SearchTypedInJapaneseAndFoundAgain) {
  auto t = StartVelk(testsupport::ShellQuote(file));
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  t->Keys("C-f");
  ASSERT_TRUE(t->WaitFor("検索する文字列")) << t->Last();
  t->Keys("-l '行 48'");  // as the input method sends it: UTF-8 text
  t->Keys("Enter");
  ASSERT_TRUE(t->WaitFor(" 500 /   48")) << t->Last();
  EXPECT_EQ(t->Last().find("検索する文字列"), std::string::npos) << t->Last();
  t->Keys("C-g");
  ASSERT_TRUE(t->WaitFor(" 500 /  480")) << t->Last();
  t->Keys("C-r");
  ASSERT_TRUE(t->WaitFor(" 500 /   48")) << t->Last();
}

TEST_F(ViewerInTerminal, JumpTypedIntoTheLineInputDialog) {
  auto t = StartVelk(testsupport::ShellQuote(file));
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  t->Keys("M-y");
  ASSERT_TRUE(t->WaitFor("D: 入力行")) << t->Last();
  t->Keys("d");
  ASSERT_TRUE(t->WaitFor("呼び出し行")) << t->Last();
  t->Keys("BSpace BSpace 4 8 0 Enter Enter");
  ASSERT_TRUE(t->WaitFor("漢字の行 499")) << t->Last();
  EXPECT_EQ(Row(t->Last(), 4).rfind("漢字の行 480", 0), 0u) << t->Last();
  EXPECT_EQ(t->Last().find("呼び出し行"), std::string::npos) << t->Last();
  t->Keys("M-y");
  ASSERT_TRUE(t->WaitFor("F: ジャンプ前")) << t->Last();
  t->Keys("f");
  ASSERT_TRUE(testsupport::Eventually([&] {
    return Row(t->Screen(), 4).rfind("漢字の行 1", 0) == 0;
  })) << t->Screen();
}

TEST_F(ViewerInTerminal, ChooserWalksIntoADirectoryAndOpensAJapaneseName) {
  dir.Write("home/文書/日本語.txt", platform::Sjis("日本語のファイルです\r\n"));
  auto t = StartVelk("start VELKV.EXE");  // no file to show: the chooser
  ASSERT_TRUE(t->WaitFor("drv/dir")) << t->Last();
  // The directory's name sorts after the program files; the selection stops
  // at the last entry.
  for (int i = 0; i < 3; ++i) t->Keys("Down Down Down Down Down Down Down Down Down Down");
  ASSERT_TRUE(t->WaitFor("文書")) << t->Last();
  t->Keys("Enter");
  ASSERT_TRUE(t->WaitFor("drv/dir C:")) << t->Last();
  ASSERT_TRUE(t->WaitFor("日本語  .TXT")) << t->Last();
  EXPECT_NE(t->Last().find("¥文書"), std::string::npos) << t->Last();
  t->Keys("Down Enter Enter");
  ASSERT_TRUE(t->WaitFor("日本語のファイルです")) << t->Last();
  EXPECT_NE(Row(t->Last(), 2).find("文書¥日本語.TXT"), std::string::npos) << t->Last();
}

}  // namespace
