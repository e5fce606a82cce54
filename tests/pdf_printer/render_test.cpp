// Print jobs of both command sets rendered into PDFs and read back with
// poppler-utils: the text in order with the page breaks, the columns and page
// numbers at their stops, the dashed user-defined character by its pixels,
// and bad streams that still end in a valid PDF.
#include <gtest/gtest.h>

#include <random>

#include "platform/text/sjis.h"
#include "tests/pdf_printer/job_streams.h"
#include "tests/pdf_printer/poppler.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace pdf_test;
using pdf_printer::RenderPdf;
using pdf_printer::RenderResult;

// Points from the paper's left edge to column k of 12 characters per inch:
// the half-inch sprocket strip, then k columns of 6 points.
double Column(int k) { return 36 + 6.0 * k; }

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePoppler())
      GTEST_SKIP() << "poppler-utils (pdftotext, pdftoppm, pdfinfo) is not installed";
  }
  // The stream rendered into a file of the test directory; its path.
  std::string Render(const std::string& stream, CommandSet set, const std::string& name) {
    std::string pdf;
    result = RenderPdf(stream, set, pdf);
    EXPECT_EQ(result.error, "");
    return dir.Write(name, pdf);
  }
  testsupport::TempDir dir;
  RenderResult result;
};

class BothSets : public RenderTest, public ::testing::WithParamInterface<CommandSet> {};

TEST_P(BothSets, LinesComeBackInOrderWithThePageBreaksAtTheFormFeeds) {
  std::vector<std::string> lines = NumberedLines(60);
  lines[2] = platform::Sjis("L003 ─│表 ｶﾅ ＡＢＣ");
  std::string pdf = Render(NormalJob(GetParam(), lines), CommandSet::kAuto, "normal.pdf");
  EXPECT_EQ(result.set, GetParam());  // told from the set-up
  auto pages = PageLines(pdf);
  ASSERT_EQ(pages.size(), 2u);
  std::vector<std::string> want[2];
  for (size_t i = 0; i < lines.size(); ++i) want[i / 55].push_back(platform::Utf8(lines[i]));
  want[0].push_back("-1-");  // the footer of the full page; the last page has none
  EXPECT_EQ(pages[0], want[0]);
  EXPECT_EQ(pages[1], want[1]);
  auto words = Words(pdf);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].width, 720);  // 10-inch paper, 11 inches high
  EXPECT_EQ(words[0].height, 792);
}

TEST_P(BothSets, SixtySixLinePagesEndWithThePaper) {
  // The document program's 66-line pages: no form feeds, the page ends when
  // its 66 lines of 1/6 inch fill the 11 inches.
  std::vector<std::string> lines = NumberedLines(140);
  Sequences q = For(GetParam(), 66);
  std::string job = q.setup + q.booklet_stops;
  for (const std::string& l : lines) job += "\t" + Line(GetParam(), l) + "\r\n";
  auto pages = PageLines(Render(job, GetParam(), "66.pdf"));
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].size(), 66u);
  EXPECT_EQ(pages[1].front(), platform::Utf8(lines[66]));
  EXPECT_EQ(pages[1].back(), platform::Utf8(lines[131]));
  EXPECT_EQ(pages[2].size(), 8u);
}

TEST_P(BothSets, BookletColumnsAndPageNumbersStandAtTheirStops) {
  // Columns from the left margin: the text stops, then the page-number stops.
  const bool pcpr = GetParam() == CommandSet::kPcPr;
  const int left = pcpr ? 3 : 1, right = 84, number_left = pcpr ? 37 : 38,
            number_right = pcpr ? 118 : 119;
  std::string pdf = Render(BookletJob(GetParam(), NumberedLines(120)), GetParam(), "booklet.pdf");
  auto pages = Words(pdf);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].width, 1080);  // 15-inch paper
  struct Where {
    size_t page;
    std::string word;
    double x;
  };
  for (const Where& w : std::vector<Where>{{0, "L001", Column(left)},
                                           {0, "L055", Column(left)},
                                           {0, "L056", Column(right)},
                                           {0, "L110", Column(right)},
                                           {0, "-1-", Column(number_left)},
                                           {0, "-2-", Column(number_right)},
                                           {1, "L111", Column(left)},
                                           {1, "L120", Column(left)},
                                           {1, "-3-", Column(number_left)},
                                           {1, "-4-", Column(number_right)}})
    EXPECT_NEAR(pages[w.page].Find(w.word).x0, w.x, 0.01) << w.word;
  // Each page on its half of the folded sheet (the fold 7.5 inches in), the
  // right page level with the left one, the numbers under the text.
  EXPECT_LT(pages[0].Find(platform::Utf8(platform::Sjis("漢字とカナ"))).x1, 540);
  EXPECT_GE(pages[0].Find("L056").x0, 540);
  EXPECT_EQ(pages[0].Find("L056").y0, pages[0].Find("L001").y0);
  EXPECT_GT(pages[0].Find("-1-").y0, pages[0].Find("L055").y1);
  EXPECT_EQ(pages[0].Find("-2-").y0, pages[0].Find("-1-").y0);
  EXPECT_EQ(pages[1].Find("L121").text, "");
}

// The viewer wraps display lines at exactly 80 columns; on the right page
// (7 inches from column 0) such a line ends at 13.67 inches, which the
// 15-inch paper's carriage reaches: a sheet stays one page, a row one line.
TEST_P(BothSets, EightyColumnLinesOnTheRightPageStayOnTheirRow) {
  std::vector<std::string> lines(110);
  for (int i = 0; i < 110; ++i) {
    char id[8];
    std::snprintf(id, sizeof id, "R%03d", i + 1);
    lines[i] = id + std::string(75, 'x') + "E";  // 80 columns, the last one "E"
  }
  std::string pdf = Render(BookletJob(GetParam(), lines), GetParam(), "wide.pdf");
  EXPECT_EQ(result.pages, 1);
  auto pages = PageLines(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].size(), 56u);  // 55 rows and the page numbers
  EXPECT_EQ(pages[0][0], lines[0] + " " + lines[55]);
}

// A capture of several jobs (the default PRINTER.OUT appends each one) is
// read job by job, each in the command set it speaks.
TEST_F(RenderTest, EachJobOfACaptureIsReadInItsOwnCommandSet) {
  std::vector<std::string> first = NumberedLines(3), second = NumberedLines(5);
  std::string stream = NormalJob(CommandSet::kPcPr, first) + NormalJob(CommandSet::kEscP, second) +
                       NormalJob(CommandSet::kPcPr, first);
  std::string pdf = Render(stream, CommandSet::kAuto, "capture.pdf");
  EXPECT_EQ(result.set, CommandSet::kPcPr);
  EXPECT_TRUE(result.mixed);
  EXPECT_EQ(result.notes, std::vector<std::string>{});
  auto pages = PageLines(pdf);
  ASSERT_EQ(pages.size(), 3u);  // each job sets the page length: a page of its own
  EXPECT_EQ(pages[1].size(), 5u);
  EXPECT_EQ(pages[1].back(), platform::Utf8(second.back()));
  EXPECT_EQ(pages[2].front(), platform::Utf8(first.front()));
}

INSTANTIATE_TEST_SUITE_P(PdfRender, BothSets,
                         ::testing::Values(CommandSet::kPcPr, CommandSet::kEscP),
                         [](const auto& p) {
                           return p.param == CommandSet::kPcPr ? "PcPr" : "EscP";
                         });

TEST_F(RenderTest, DashedUserCharacterIsInkWhereItsDotsAre) {
  Sequences q = For(CommandSet::kEscP);
  std::string pdf =
      Render(q.setup + q.booklet_stops + "\t" + Text(CommandSet::kEscP, "\x86\xA6") + "\r\n",
             CommandSet::kEscP, "dash.pdf");
  // At 360 dpi a dot of 1/180 inch is 2 x 2 pixels. The cell starts at the
  // first stop (half an inch of strip and 1/12 inch: 210 pixels); its 24
  // columns after the 3 dots of kanji spacing; the line at the page's top.
  Pixels px(pdf, 360, 300, 60, (dir.path() / "dash").string());
  ASSERT_TRUE(px.ok());
  for (int col = 0; col < 24; ++col)
    for (int row = 8; row < 16; ++row) {
      bool dot = row == 11 && col % 4 >= 2;
      int grey = px.Block(216 + 2 * col, 2 * row, 2);
      if (dot)
        EXPECT_LT(grey, 100) << "column " << col << " row " << row;
      else
        EXPECT_GT(grey, 200) << "column " << col << " row " << row;
    }
}

TEST_F(RenderTest, BadStreamsEndInAValidPdf) {
  std::string job = NormalJob(CommandSet::kEscP, NumberedLines(60));
  std::mt19937 random(19);
  std::string noise;
  for (int i = 0; i < 100000; ++i) noise += static_cast<char>(random() & 0xFF);
  struct Case {
    const char* what;
    CommandSet set;
    std::string stream;
    int pages;
    std::vector<std::string> text;  // the first page's lines
  };
  std::vector<Case> cases = {
      {"cut inside FS S", CommandSet::kEscP, job.substr(0, job.find("\x1cS") + 3), 1, {"L001"}},
      {"cut inside ESC (",
       CommandSet::kPcPr,
       For(CommandSet::kPcPr).setup + "ab\r\n\x1b(004,0",
       1,
       {"ab"}},
      {"random bytes as PC-PR", CommandSet::kPcPr, noise, -1, {}},
      {"random bytes as ESC/P", CommandSet::kEscP, noise, -1, {}},
      {"ESC at the end, PC-PR", CommandSet::kPcPr, "abc\x1b", 1, {"abc"}},
      {"ESC at the end, ESC/P", CommandSet::kEscP, "abc\x1b", 1, {"abc"}},
      {"pair outside JIS X 0208, PC-PR",
       CommandSet::kPcPr,
       Bytes("1B 4B 00 'a' 7F 7F 2F 21 00 'b' 1B 48"),
       1,
       {"a b"}},
      {"pair outside JIS X 0208, ESC/P",
       CommandSet::kEscP,
       Bytes("'a' 1C 26 29 21 7F 7F 1C 2E 'b'"),
       1,
       {"a b"}},
      {"10000 form feeds", CommandSet::kPcPr, std::string(10000, '\f'), 10000, {}},
  };
  for (const Case& c : cases) {
    std::string pdf = Render(c.stream, c.set, "bad.pdf");
    int pages = PageCount(pdf);
    EXPECT_EQ(pages, result.pages) << c.what;
    if (c.pages > 0)
      EXPECT_EQ(pages, c.pages) << c.what;
    else
      EXPECT_GT(pages, 0) << c.what;
    if (!c.text.empty()) {
      auto lines = PageLines(pdf);
      ASSERT_FALSE(lines.empty()) << c.what;
      EXPECT_EQ(lines[0].front(), c.text.front()) << c.what;
    }
  }
}

TEST_F(RenderTest, WhatCannotBePrintedIsToldInTheNotes) {
  Render(Bytes("'a' 1C 26 29 21 1C 2E 1B 'z' 1B"), CommandSet::kEscP, "notes.pdf");
  std::string notes;
  for (const std::string& n : result.notes) notes += n + "\n";
  EXPECT_NE(notes.find("kanji codes outside the character set: 1 (the first: JIS 2921)"),
            std::string::npos)
      << notes;
  EXPECT_NE(notes.find("unknown commands skipped: 1 (the first: ESC z)"), std::string::npos)
      << notes;
  EXPECT_NE(notes.find("commands cut off by the end of the stream: 1"), std::string::npos) << notes;
}

}  // namespace
