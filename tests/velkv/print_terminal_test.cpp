// Printing from the viewer in a real terminal: a range marked with the
// menus and the cursor keys, printed to a file: destination.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/printer_bytes.h"
#include "tests/support/suite_terminal.h"

namespace {

using printer_test::Bytes;
using printer_test::Hex;
using testsupport::TmuxSession;

struct PrintInTerminal : testsupport::SuiteInTerminal {
  std::string file;

  void SetUp() override {
    SuiteInTerminal::SetUp();
    file = dir.Write("notes.txt", testsupport::KanjiLines(40));
  }
  std::unique_ptr<TmuxSession> Start(const std::string& printer) {
    return StartVelk(testsupport::ShellQuote(file), {"VELK_PRINTER=" + printer});
  }
  // Range mode on at line 1, the cursor two lines down, then "P: 印刷".
  static void MarkAndPrint(TmuxSession& t) {
    t.Keys("M-s");
    ASSERT_TRUE(t.WaitFor("S: 範囲設定")) << t.Last();
    t.Keys("s");
    t.Keys("Down Down");
    ASSERT_TRUE(t.WaitFor("  41 /    3")) << t.Last();
    t.Keys("M-p");
    ASSERT_TRUE(t.WaitFor("P: 印刷")) << t.Last();
    t.Keys("p");
    ASSERT_TRUE(t.WaitFor("終了行　:  3")) << t.Last();
    EXPECT_NE(t.Last().find("開始行　:  1"), std::string::npos) << t.Last();
    t.Keys("Enter");
  }
};

// The PC-PR201 stream (printer mode 0 in the default VELK.INI): the set-up,
// the stops of the text column, then each line behind a tab in kanji mode.
std::string Expected() {
  std::string s = Bytes("0F 1B 'L000' 1B 'T18' 1B 'v66,10,04.' 1B 'E' 1B '(004,085.'");
  for (char digit : {'1', '2', '3'})  // 漢 34 41, 字 3B 7A, の 24 4E, 行 39 54
    s += Bytes("09 1B 4B 34 41 3B 7A 24 4E 39 54 00 20 00") + digit + Bytes("1B 48 0D 0A");
  return s;
}

TEST_F(PrintInTerminal, MarkedRangeGoesToTheFile) {
  std::string out = (dir.path() / "print.prn").string();
  auto t = Start("file:" + out);
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  MarkAndPrint(*t);
  EXPECT_TRUE(
      testsupport::Eventually([&] { return dir.Read("print.prn").size() >= Expected().size(); }));
  EXPECT_EQ(Hex(dir.Read("print.prn")), Hex(Expected()));
  // The dialog goes once the job is written, and the text shows again.
  ASSERT_TRUE(testsupport::Eventually([&] {
    return t->Screen().find("終了行") == std::string::npos;
  })) << t->Screen();
  EXPECT_NE(t->Screen().find("漢字の行 1"), std::string::npos) << t->Screen();
}

TEST_F(PrintInTerminal, PrinterThatCannotBeWrittenAsksThenEscapeGivesUp) {
  auto t = Start("file:" + (dir.path() / "none" / "print.prn").string());
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  MarkAndPrint(*t);
  ASSERT_TRUE(t->WaitFor("プリンターに用紙を入れ設定してください")) << t->Last();
  t->Keys("a");  // looks again: still not ready
  ASSERT_TRUE(t->WaitFor("なにかキーを押してください")) << t->Last();
  t->Keys("Escape");
  ASSERT_TRUE(testsupport::Eventually([&] {
    return t->Screen().find("プリント設定エラー") == std::string::npos;
  })) << t->Screen();
  EXPECT_NE(t->Screen().find("漢字の行 1"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "none"));
  t->Keys("Down");  // the viewer goes on
  ASSERT_TRUE(t->WaitFor("  41 /    4")) << t->Last();
}

}  // namespace
