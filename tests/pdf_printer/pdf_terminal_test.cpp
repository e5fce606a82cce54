// The viewer in a real terminal printing a marked range, booklet layout, to a
// pdf: destination: the programs need nothing new for it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/pdf_printer/poppler.h"
#include "tests/support/suite_terminal.h"

namespace {

using testsupport::ShellQuote;

struct PdfInTerminal : testsupport::SuiteInTerminal {};

TEST_F(PdfInTerminal, BookletPrintFromTheViewerIsOnePdf) {
  if (!pdf_test::HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  std::string file = dir.Write("notes.txt", testsupport::KanjiLines(40));
  std::string pdf = (dir.path() / "print.pdf").string();
  auto t = StartVelk(ShellQuote(file), {"VELK_PRINTER=pdf:" + pdf});
  ASSERT_TRUE(t->WaitFor("<menu=GRPH>")) << t->Last();
  t->Keys("M-s");
  ASSERT_TRUE(t->WaitFor("S: 範囲設定")) << t->Last();
  t->Keys("s");
  t->Keys("Down Down");
  ASSERT_TRUE(t->WaitFor("  41 /    3")) << t->Last();
  t->Keys("M-p");
  ASSERT_TRUE(t->WaitFor("W: 袋とじ印刷")) << t->Last();
  t->Keys("w");
  ASSERT_TRUE(t->WaitFor("終了行　:  3")) << t->Last();
  t->Keys("Enter");
  ASSERT_TRUE(testsupport::Eventually([&] { return pdf_test::PageCount(pdf) == 1; }));
  EXPECT_EQ(pdf_test::Words(pdf)[0].width, 1080);  // the booklet's 15-inch paper
  EXPECT_EQ(pdf_test::PageLines(pdf)[0],
            (std::vector<std::string>{"漢字の行 1", "漢字の行 2", "漢字の行 3", "-1- -2-"}));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "print-1.pdf"));
}

// Programs installed without velk-pdf beside them: the printer is not ready,
// and the readiness window says why (the job would fail only at its end).
TEST_F(PdfInTerminal, AMissingRendererIsNotReady) {
  namespace fs = std::filesystem;
  fs::path bin = dir.path() / "bin";
  fs::create_directory(bin);
  for (const char* program : {"velk", "velkv"})
    fs::copy_file(fs::path(VELK_BIN_DIR) / program, bin / program);
  std::string file = dir.Write("notes.txt", testsupport::KanjiLines(3));
  std::string pdf = (dir.path() / "print.pdf").string();
  testsupport::TmuxSession t((bin / "velk").string() + " " + ShellQuote(file), dir.path().string(),
                             {"VELK_HOME=" + home, "VELK_PRINTER=pdf:" + pdf});
  ASSERT_TRUE(t.WaitFor("<menu=GRPH>")) << t.Last();
  t.Keys("M-s");
  ASSERT_TRUE(t.WaitFor("S: 範囲設定")) << t.Last();
  t.Keys("s");
  t.Keys("Down");
  t.Keys("M-p");
  ASSERT_TRUE(t.WaitFor("P: 印刷")) << t.Last();
  t.Keys("p");
  ASSERT_TRUE(t.WaitFor("終了行")) << t.Last();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor("velk-pdf is missing")) << t.Last();
  EXPECT_NE(t.Last().find("プリンターに用紙を入れ設定してください"), std::string::npos);
  t.Keys("Escape");
  ASSERT_TRUE(testsupport::Eventually([&] {
    return t.Screen().find("プリント設定エラー") == std::string::npos;
  })) << t.Screen();
  EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
