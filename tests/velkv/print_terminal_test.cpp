// Printing from the viewer in a real terminal: a range marked with the
// menus and the cursor keys, printed to a file: destination.
#include <gtest/gtest.h>
#include <signal.h>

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

// A print spooler that never answers: lp runs while the viewer reads its
// keys, and Esc ends lp and removes the job's file.
TEST_F(PrintInTerminal, EscapeStopsASpoolerThatHangs) {
  std::filesystem::create_directory(dir.path() / "bin");
  dir.Write("bin/lp", "#!/bin/sh\nd=" + dir.path().string() +
                          "\necho $$ > \"$d/pid.tmp\"; mv \"$d/pid.tmp\" \"$d/pid\"\n"
                          "exec sleep 600\n");
  std::filesystem::permissions(dir.path() / "bin" / "lp", std::filesystem::perms::owner_all);
  auto t = StartVelk(testsupport::ShellQuote(file),
                     {"VELK_PRINTER=lp:", "TMPDIR=" + dir.path().string(),
                      "PATH=" + (dir.path() / "bin").string() + ":/usr/bin:/bin"});
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  MarkAndPrint(*t);
  ASSERT_TRUE(testsupport::Eventually([&] { return std::filesystem::exists(dir.path() / "pid"); }));
  ASSERT_TRUE(t->WaitFor("プリント中")) << t->Last();
  auto job_files = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      n += e.path().filename().string().rfind("velk-print-", 0) == 0;
    return n;
  };
  EXPECT_EQ(job_files(), 1);
  pid_t lp = std::stoi(dir.Read("pid"));
  t->Keys("Escape");
  ASSERT_TRUE(testsupport::Eventually([&] {
    return t->Screen().find("プリント中") == std::string::npos;
  })) << t->Screen();
  EXPECT_TRUE(testsupport::Eventually([&] { return kill(lp, 0) != 0; }));
  EXPECT_EQ(job_files(), 0);
  t->Keys("Down");  // the viewer goes on
  ASSERT_TRUE(t->WaitFor("  41 /    4")) << t->Last();
}

}  // namespace
