// In a real terminal: pages 1 and 2 of the manual printed through VELKD's
// menus and print dialog to a file: destination, and the file checked byte
// for byte against the manual's lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/sjis.h"
#include "tests/support/printer_bytes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tmux.h"

namespace {

using printer_test::Bytes;
using printer_test::Hex;
using testsupport::TmuxSession;

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The manual's lines in Shift-JIS, without their CR LF.
std::vector<std::string> ManualLines() {
  std::string doc = ReadFile(std::string(VELK_BIN_DIR) + "/VELK.DOC");
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = doc.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(doc.substr(at, end - at));
  return lines;
}

// A text line as a PC-PR201 printer takes it: trailing blanks dropped, then
// wholly in kanji mode, single bytes after a zero byte.
std::string KanjiLine(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.empty()) t = " ";
  std::string s = Bytes("1B 4B");
  for (size_t i = 0; i < t.size(); ++i) {
    auto b = static_cast<unsigned char>(t[i]);
    if (platform::IsLeadByte(b) && i + 1 < t.size()) {
      unsigned char j1 = 0, j2 = 0;
      platform::SjisToJis(b, static_cast<unsigned char>(t[++i]), j1, j2);
      s += std::string{static_cast<char>(j1), static_cast<char>(j2)};
    } else {
      s += std::string(1, '\0') + t[i];
    }
  }
  return s + Bytes("1B 48");
}

// velk in tmux on a one-line file, printing to printer, with the manual open
// in VELKD and its B5 print dialog shown for PC-PR (its third window).
std::unique_ptr<TmuxSession> ManualPrintDialog(const testsupport::TempDir& dir,
                                               const std::string& printer) {
  const std::string file = dir.Write("notes.txt", "one line\r\n");
  auto t = std::make_unique<TmuxSession>(
      std::string(VELK_BIN_DIR) + "/velk " + testsupport::ShellQuote(file), dir.path().string(),
      std::vector<std::string>{"VELK_HOME=" + (dir.path() / "home").string(),
                               "VELK_PRINTER=" + printer});
  EXPECT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  t->Keys("M-m");
  EXPECT_TRUE(t->WaitFor("M: マニュアル")) << t->Last();
  t->Keys("m");
  EXPECT_TRUE(t->WaitFor("右端の指定行のリターンでジャンプ")) << t->Last();
  t->Keys("M-p");
  EXPECT_TRUE(t->WaitFor("S B5 印刷")) << t->Last();
  t->Keys("s");
  EXPECT_TRUE(t->WaitFor("プリンター機種")) << t->Last();
  t->Keys("Enter");  // "1": PC-PR
  EXPECT_TRUE(t->WaitFor("最下段にページを入れない")) << t->Last();
  return t;
}

TEST(PrintManual, TwoPagesThroughTheMenusToAFile) {
  if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const std::vector<std::string> lines = ManualLines();
  ASSERT_GE(lines.size(), 110u);
  for (int n = 0; n < 110; ++n)  // each of them one display line
    ASSERT_TRUE(lines[n].size() <= 80 && lines[n].find('\t') == std::string::npos) << n + 1;

  testsupport::TempDir dir;
  const std::filesystem::path out = dir.path() / "printed.prn";
  auto tp = ManualPrintDialog(dir, "file:" + out.string());
  ASSERT_FALSE(HasFailure());
  TmuxSession& t = *tp;
  t.Keys("Down Enter");  // "ページ指定", then the start field
  t.Keys("BSpace BSpace 1 Enter BSpace BSpace 2 Enter");
  t.Keys("Enter");  // page numbers, then the focus is on "確認"
  t.Keys("Enter");

  std::string expect = Bytes("0F 1B 'L000' 1B 'T18' 1B 'v66,10,04.'");
  const std::string stops = Bytes("1B 'E' 1B '(004,085.'"), dash = Bytes("1B 4B 21 3D 1B 45");
  expect += stops;
  for (int n = 1; n <= 110; ++n) {
    expect += "\t" + KanjiLine(lines[n - 1]) + "\r\n";
    if (n % 55 == 0)
      expect += Bytes("1B 'E' 1B '(038,119.'") + "\t" + dash + " " + std::to_string(n / 55) + dash +
                "\r\n" + stops + "\f";
  }
  ASSERT_TRUE(testsupport::Eventually([&] { return ReadFile(out).size() >= expect.size(); }))
      << t.Screen();
  EXPECT_EQ(Hex(ReadFile(out)), Hex(expect));
  // The windows are gone and the document is shown as before.
  ASSERT_TRUE(testsupport::Eventually([&] {
    return t.Screen().find("プリント") == std::string::npos;
  })) << t.Screen();
  EXPECT_NE(t.Screen().find("右端の指定行のリターンでジャンプ"), std::string::npos);
}

// A printer that stops taking bytes (a FIFO whose reader never reads): the
// printing window stays, keys are read, and Esc ends the job.
TEST(PrintManual, EscapeEndsAJobThePrinterStoppedTaking) {
  if (!testsupport::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  testsupport::TempDir dir;
  const std::string fifo = (dir.path() / "lp0").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const int capacity = fcntl(reader, F_SETPIPE_SZ, 4096);  // well under the job
  auto tp = ManualPrintDialog(dir, "device:" + fifo);
  ASSERT_FALSE(HasFailure());
  TmuxSession& t = *tp;
  t.Keys("Enter Enter Enter");  // all pages, page numbers, "確認"
  // The pipe fills and stays full; the program still shows its window.
  ASSERT_GT(capacity, 0);
  ASSERT_TRUE(testsupport::Eventually([&] {
    int queued = 0;
    return ioctl(reader, FIONREAD, &queued) == 0 && queued >= capacity - 1024;
  })) << t.Screen();
  ASSERT_TRUE(t.WaitFor("プリント中")) << t.Last();
  t.Keys("Escape");
  ASSERT_TRUE(testsupport::Eventually([&] {
    return t.Screen().find("プリント") == std::string::npos;
  })) << t.Screen();
  EXPECT_NE(t.Screen().find("右端の指定行のリターンでジャンプ"), std::string::npos);
  t.Keys("M-p");  // the program goes on
  ASSERT_TRUE(t.WaitFor("S B5 印刷")) << t.Last();
  close(reader);
}

}  // namespace
