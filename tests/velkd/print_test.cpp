// Printing the document: the streams of the booklet and single-page layouts
// byte for byte in both command sets, the page range with its limits, the
// choices kept from one print command to the next, the printer wait, ESC.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "VELKD/print_command.h"
#include "VELKD/print_dialog.h"
#include "VELKD/print_job.h"
#include "platform/text/keys.h"
#include "tests/support/printer_bytes.h"
#include "tests/support/screen_fixture.h"
#include "tests/velkd/velkd_fixture.h"

namespace {

namespace keys = platform::keys;
using platform::Outcome;
using printer_test::Bytes;
using printer_test::Hex;

const std::string kLineEnd = "\r\n", kFormFeed = "\f";

// The bytes of a job as the printing rules give them, for a document of
// `lines` lines "line 1" ... in one of the two command sets.
struct Stream {
  int lines = 0;
  bool escp = false;

  std::string Setup(int page) const {
    if (!escp)
      return Bytes("0F 1B 'L000'") + Bytes(page == 55 ? "1B 'T18' 1B 'v66,10,04.'" : "1B 'T20'");
    std::string glyph;
    for (int column = 0; column < 24; ++column)
      glyph += Bytes(column % 4 < 2 ? "00 00 00" : "00 10 00");
    return Bytes("1B 'C' 00 0B 1B 'x' 01 1B 'l' 00") +
           Bytes(page == 55 ? "1B '3' 1B 1B 'N' 06" : "1B '3' 1E") + Bytes("1C 26 1C '2' 77 21") +
           glyph + Bytes("1C 2E");
  }
  std::string BookletStops() const {
    return escp ? Bytes("1B 'M' 1B 'D' 01 54 00") : Bytes("1B 'E' 1B '(004,085.'");
  }
  std::string FooterStops() const {
    return escp ? Bytes("1B 'M' 1B 'D' 26 77 00") : Bytes("1B 'E' 1B '(038,119.'");
  }
  // A text line (ASCII here): PC-PR201 takes it wholly in kanji mode.
  std::string Text(const std::string& t) const {
    if (escp) return t;
    std::string s = Bytes("1B 4B");
    for (char c : t) s += std::string(1, '\0') + c;
    return s + Bytes("1B 48");
  }
  std::string Line(int n) const { return Text(n <= lines ? "line " + std::to_string(n) : " "); }
  // "―" (JIS 21 3D) in the command set's kanji form.
  std::string Dash() const {
    return escp ? Bytes("1C 26 1C 53 03 03 21 3D 1C 2E 1B 4D") : Bytes("1B 4B 21 3D 1B 45");
  }
  std::string Number(const std::string& digits) const { return Dash() + digits + Dash(); }

  // Lines from..to, one a row, or beside the lines `right` further on.
  std::string Rows(int from, int to) const {
    std::string s;
    for (int n = from; n <= to; ++n) s += "\t" + Line(n) + kLineEnd;
    return s;
  }
  std::string SideBySide(int from, int to, int right) const {
    std::string s;
    for (int n = from; n <= to; ++n) s += "\t" + Line(n) + "\t" + Line(n + right) + kLineEnd;
    return s;
  }
  std::string SheetNumbers(int left) const {
    return FooterStops() + "\t" + Number(std::to_string(left)) + "\t" +
           Number(std::to_string(left + 1)) + kLineEnd;
  }
  std::string PageNumberLine(int page) const {
    return FooterStops() + "\t" + Number(" " + std::to_string(page)) + kLineEnd;
  }
};

class PrintJob : public velkd_test::DocTest {
 protected:
  platform::MemoryPrinter& printed = m.printer.Use(std::make_unique<platform::MemoryPrinter>());
  Stream expect;

  void Document(int lines) {
    expect.lines = lines;
    Open(velkd_test::Lines(lines));
  }
  void Choose(bool booklet, int16_t range_mode, int16_t numbers, int16_t start = 0,
              int16_t end = 0) {
    d.Print.Layout = booklet ? -1 : 0;
    d.Print.RangeMode = range_mode;
    d.Print.PageNumbers = numbers;
    d.Print.StartPage = start, d.Print.EndPage = end;
  }
  void Model(bool escp) {
    expect.escp = escp;
    d.PrinterModel = escp ? -1 : 0;
  }
  Outcome Job() {
    return Run([&] { velkd::PrintJob(d); });
  }
  // The whole print command, from the model alert on, with the scripted keys.
  Outcome Command(bool booklet) {
    return Run([&] { velkd::PrintCommand(d, booklet); });
  }

 private:
  // A run closes every file at its end: the next one opens the document
  // again (documents here fit in the first indexing pass).
  Outcome Run(const std::function<void()>& program) {
    return platform::RunProgram(m, [&] {
      if (ran_) {
        d.IndexOpen = false;
        velkd::IndexDocument(d, d.DocumentName);
      }
      ran_ = true;
      program();
    });
  }
  bool ran_ = false;
};

class BothModels : public PrintJob, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PrintJob::SetUp();
    Model(GetParam());
  }
};

INSTANTIATE_TEST_SUITE_P(Print, BothModels, ::testing::Values(false, true),
                         [](const auto& p) { return std::string(p.param ? "EscP" : "PcPr"); });

// Sheet 1: lines 1-55 left, 56-110 right, pages 1 and 2; sheet 2: 111-120
// and 45 blank lines on the left, no right column, pages 3 and 4, then the
// end without a form feed.
TEST_P(BothModels, Booklet120LinesWithPageNumbers) {
  Document(120);
  Choose(true, 1, 1);
  EXPECT_EQ(Job().kind, Outcome::Kind::kEnded);
  std::string s = expect.Setup(55) + expect.BookletStops() + expect.SideBySide(1, 55, 55) +
                  expect.SheetNumbers(1) + expect.BookletStops() + kFormFeed +
                  expect.Rows(111, 165) + expect.SheetNumbers(3);
  EXPECT_EQ(Hex(printed.All()), Hex(s));
  EXPECT_EQ(d.Print.First, 0);
  EXPECT_EQ(d.Print.Last, 165);
  EXPECT_EQ(printed.jobs.size(), 1u);
  EXPECT_FALSE(printed.open);
}

TEST_P(BothModels, Booklet110LinesWithoutPageNumbers) {
  Document(110);
  Choose(true, 1, -1);
  Job();
  std::string s =
      expect.Setup(55) + expect.BookletStops() + expect.SideBySide(1, 55, 55) + kFormFeed;
  EXPECT_EQ(Hex(printed.All()), Hex(s));
}

TEST_P(BothModels, SinglePagesTwoToThreeWithPageNumbers) {
  Document(200);
  Choose(false, -1, 1, 2, 3);
  Job();
  std::string s = expect.Setup(55) + expect.BookletStops();
  s += expect.Rows(56, 110) + expect.PageNumberLine(2) + expect.BookletStops() + kFormFeed;
  s += expect.Rows(111, 165) + expect.PageNumberLine(3) + expect.BookletStops() + kFormFeed;
  EXPECT_EQ(Hex(printed.All()), Hex(s));
}

// 66-line pages run on back to back: no form feed, no page numbers, whatever
// the dialog said. 150 lines fill three pages (198 lines).
TEST_P(BothModels, SixtySixLinePagesInBothLayouts) {
  Document(150);
  d.LinesPerPage = 66;
  Choose(true, 1, 1);
  Job();
  EXPECT_EQ(Hex(printed.All()), Hex(expect.Setup(66) + expect.BookletStops() +
                                    expect.SideBySide(1, 66, 66) + expect.Rows(133, 198)));
  Choose(false, 1, 1);
  Job();
  ASSERT_EQ(printed.jobs.size(), 2u);
  EXPECT_EQ(Hex(printed.jobs[1]),
            Hex(expect.Setup(66) + expect.BookletStops() + expect.Rows(1, 198)));
}

// Text lines: kanji, line drawing and blanks as each command set takes them.
TEST_F(PrintJob, LinesGoThroughTheModelsTextRoutine) {
  Open(platform::Sjis("―3―") + "   \r\n" + "\x86\xA2\x86\xAA" + "ab\r\n" + "\tx\r\n");
  Choose(false, 1, -1);
  Job();
  const std::string& pcpr = printed.All();
  EXPECT_NE(pcpr.find(Bytes("09 1B 4B 21 3D 00 33 21 3D 1B 48 0D 0A")), std::string::npos)
      << Hex(pcpr);
  // PC-PR201 printers have the PC-9801's line drawing: their own JIS codes.
  EXPECT_NE(pcpr.find(Bytes("09 1B 4B 2C 24 2C 2C 00 61 00 62 1B 48 0D 0A")), std::string::npos)
      << Hex(pcpr);
  EXPECT_NE(
      pcpr.find("\t" + expect.Text("      x") + kLineEnd + "\t" + expect.Text(" ") + kLineEnd),
      std::string::npos)
      << Hex(pcpr);
  Model(true);
  Job();
  ASSERT_EQ(printed.jobs.size(), 2u);
  const std::string on = Bytes("1C 26 1C 53 03 03"), off = Bytes("1C 2E 1B 4D");
  const std::string& escp = printed.jobs[1];
  EXPECT_NE(
      escp.find("\t" + on + Bytes("21 3D") + off + "3" + on + Bytes("21 3D") + off + kLineEnd),
      std::string::npos);
  EXPECT_NE(
      escp.find("\t" + on + Bytes("28 21") + off + on + Bytes("77 21") + off + "ab" + kLineEnd),
      std::string::npos);
  EXPECT_NE(escp.find("\t      x\r\n\t \r\n"), std::string::npos) << Hex(escp);
}

// A start below 1 counts as 1, an end beyond the document as its last page,
// a start after the end prints nothing; nothing overflows.
TEST_F(PrintJob, PageRangeLimits) {
  Document(120);  // three pages of 55 lines
  struct Case {
    int16_t start, end;
    int32_t first, last;
  };
  const Case cases[] = {{2, 3, 55, 165},     {0, 1, 0, 55},    {-32768, 2, 0, 110},
                        {2, 32767, 55, 165}, {3, 2, 110, 110}, {32767, 32767, 55 * 32766, 165},
                        {0, 0, 0, 0}};
  for (const Case& c : cases) {
    Choose(false, -1, 1, c.start, c.end);
    velkd::SetPrintRange(d);
    EXPECT_EQ(d.Print.First, c.first) << c.start << ".." << c.end;
    EXPECT_EQ(d.Print.Last, c.last) << c.start << ".." << c.end;
  }
  Choose(false, -1, 1, 3, 2);
  Job();
  EXPECT_EQ(Hex(printed.All()), Hex(expect.Setup(55) + expect.BookletStops()));
}

TEST_F(PrintJob, TypedPageNumbers) {
  struct Case {
    const char* text;
    int16_t page;
  };
  const Case cases[] = {{" 2", 2},    {"3.5", 4},         {"abc", 0},           {"-", 0},
                        {"-7", -7},   {"9999999", 32767}, {"-9999999", -32768}, {"", 0},
                        {"  12x", 12}};
  for (const Case& c : cases)
    EXPECT_EQ(velkd::PageNumberOf(c.text), c.page) << '"' << c.text << '"';
}

// Confirming with no box checked before any print: no text at all.
TEST_F(PrintJob, ConfirmingWithNoBoxCheckedPrintsOnlyTheSetUp) {
  Document(120);
  hl.Key(keys::kEnter);  // "1": PC-PR
  for (int i = 0; i < 4; ++i) hl.Key(keys::kTab);
  hl.Key(keys::kEnter);  // "確認"
  EXPECT_EQ(Command(true).kind, Outcome::Kind::kEnded);
  EXPECT_EQ(Hex(printed.All()), Hex(expect.Setup(55) + expect.BookletStops()));
  EXPECT_EQ(d.Print.RangeMode, 0);
  EXPECT_EQ(toolkit::Windows().WindowStatus.openWindows, 0);
}

// The page range typed into the fields, page numbers on, through the keys.
TEST_F(PrintJob, DialogByKeysPrintsTheTypedRange) {
  Document(200);
  hl.Key(keys::kEnter);                   // PC-PR
  hl.Key(keys::kDown).Key(keys::kEnter);  // "ページ指定", then the start field
  hl.Key(keys::kBackspace).Key(keys::kBackspace).Type("2").Key(keys::kEnter);
  hl.Key(keys::kBackspace).Key(keys::kBackspace).Type("3").Key(keys::kEnter);
  hl.Key(keys::kEnter).Key(keys::kEnter);  // page numbers, "確認"
  EXPECT_EQ(Command(false).kind, Outcome::Kind::kEnded);
  EXPECT_EQ(d.Print.RangeMode, -1);
  EXPECT_EQ(d.Print.StartPage, 2);
  EXPECT_EQ(d.Print.EndPage, 3);
  EXPECT_EQ(d.Print.PageNumbers, 1);
  std::string s = expect.Setup(55) + expect.BookletStops() + expect.Rows(56, 110) +
                  expect.PageNumberLine(2) + expect.BookletStops() + kFormFeed +
                  expect.Rows(111, 165) + expect.PageNumberLine(3) + expect.BookletStops() +
                  kFormFeed;
  EXPECT_EQ(Hex(printed.All()), Hex(s));
}

// The choices of one command are the next one's when no box is checked;
// the fields show the pages typed before.
TEST_F(PrintJob, ChoicesCarryOverToTheNextCommand) {
  Document(200);
  hl.Key(keys::kEnter).Key(keys::kDown).Key(keys::kEnter);
  hl.Key(keys::kBackspace).Key(keys::kBackspace).Type("3").Key(keys::kEnter);
  hl.Key(keys::kBackspace).Key(keys::kBackspace).Type("4").Key(keys::kEnter);
  hl.Key(keys::kDown).Key(keys::kEnter).Key(keys::kEnter);  // "入れない", "確認"
  Command(true);
  hl.Key(keys::kEnter);  // PC-PR, then the dialog stays open
  Command(true);
  EXPECT_NE(hl.Row(6).find("[ ] ページ指定"), std::string::npos) << hl.ScreenText();
  EXPECT_NE(hl.Row(6).find("開始  3"), std::string::npos) << hl.Row(6);
  EXPECT_NE(hl.Row(6).find("終了  4"), std::string::npos) << hl.Row(6);
  hl.Key(keys::kEnter);
  for (int i = 0; i < 4; ++i) hl.Key(keys::kTab);
  hl.Key(keys::kEnter);
  Command(true);
  ASSERT_EQ(printed.jobs.size(), 2u);
  EXPECT_EQ(printed.jobs[0], printed.jobs[1]);
  EXPECT_EQ(Hex(printed.jobs[1]), Hex(expect.Setup(55) + expect.BookletStops() +
                                      expect.SideBySide(111, 165, 55) + kFormFeed));
}

// The model alert; its text holds "－", whose second byte is the "|" that
// ends a line: the line must not end inside the character.
TEST_F(PrintJob, ModelAlert) {
  Document(20);
  Command(true);
  EXPECT_EQ(screen_test::TextOf(hl, 9, 18),
            "                  ┌─────────────────────────────┐\n"
            "                  │  プリンター機種　　         │\n"
            "                  │                             │\n"
            "                  │　ＰＣ－ＰＲ －－－１　      │\n"
            "                  │                             │\n"
            "                  │　ＥＳＣ／Ｐ －－－２　      │\n"
            "                  │                             │\n"
            "                  ├─────────────────────────────┤\n"
            "                  │      < 1 >      < 2 >       │\n"
            "                  └─────────────────────────────┘\n");
}

// "2" in the model alert, then the dialog cancelled: ESC/P stays chosen.
TEST_F(PrintJob, ModelIsKeptAfterACancelledDialog) {
  Document(120);
  hl.Key(keys::kRight).Key(keys::kEnter).Key(keys::kEsc);
  EXPECT_EQ(Command(false).kind, Outcome::Kind::kEnded);
  EXPECT_EQ(d.PrinterModel, -1);
  EXPECT_TRUE(printed.jobs.empty());
  EXPECT_EQ(toolkit::Windows().WindowStatus.openWindows, 0);
  hl.Key(keys::kEsc).Key(keys::kEsc);  // a cancelled alert is PC-PR
  Command(false);
  EXPECT_EQ(d.PrinterModel, 0);
  hl.Key(keys::kRight).Key(keys::kEnter);
  Command(false);  // the dialog stays open
  EXPECT_TRUE(Shows("機種モード  ＥＳＣ／Ｐモード")) << hl.ScreenText();
}

// ESC between two lines: what was sent stays sent, nothing follows, not even
// a form feed; the screen under the windows comes back.
TEST_F(PrintJob, EscapeStopsBetweenTwoLines) {
  Document(300);
  ShowAt(1);
  velkd::RedrawText(d);
  const std::string before = hl.ScreenText();
  hl.Key(keys::kEnter)
      .Key(keys::kEnter)
      .Key(keys::kEnter)
      .Key(keys::kEnter);  // all pages, numbers on
  hl.Idle(30).Key(keys::kEsc);
  EXPECT_EQ(Command(false).kind, Outcome::Kind::kEnded);
  const std::string all = printed.All();
  std::string full = expect.Setup(55) + expect.BookletStops();
  for (int page = 1; page <= 6; ++page)
    full += expect.Rows(55 * page - 54, 55 * page) + expect.PageNumberLine(page) +
            expect.BookletStops() + kFormFeed;
  ASSERT_LT(all.size(), full.size() / 2);
  EXPECT_EQ(Hex(all), Hex(full.substr(0, all.size())));
  EXPECT_EQ(all.substr(all.size() - 2), kLineEnd);
  EXPECT_EQ(all.find('\f'), std::string::npos);
  EXPECT_EQ(printed.jobs.size(), 1u);
  EXPECT_EQ(hl.ScreenText(), before);
}

// A printer that is not ready: the window after every key, ESC ends the job
// with nothing sent; the screen comes back.
TEST_F(PrintJob, PrinterNotReadyAsksUntilEscape) {
  Document(20);
  printed.ready = false;
  const std::string before = hl.ScreenText();
  Choose(false, 1, 1);
  hl.Key("a").Key(keys::kSpace).Key(keys::kEsc);
  EXPECT_EQ(Job().kind, Outcome::Kind::kEnded);
  EXPECT_TRUE(hl.ScriptDone());
  EXPECT_EQ(printed.All(), "");
  EXPECT_FALSE(m.printer.JobOpen());
  EXPECT_EQ(hl.ScreenText(), before);
  EXPECT_EQ(Job().kind, Outcome::Kind::kScriptEnded);
  EXPECT_EQ(screen_test::TextOf(hl, 11, 19),
            printer_test::NotReadyWindow("the printer is off line"));
}

// Remembers the screen when the first bytes of a job arrive.
struct WatchingPrinter : platform::MemoryPrinter {
  const platform::Headless* hl = nullptr;
  std::string screen;
  std::string Write(std::string_view bytes, size_t& taken) override {
    if (screen.empty()) screen = hl->ScreenText();
    return MemoryPrinter::Write(bytes, taken);
  }
};

TEST_F(PrintJob, PrintingWindowShowsWhileTheJobRuns) {
  auto& watching = m.printer.Use(std::make_unique<WatchingPrinter>());
  watching.hl = &hl;
  Document(20);
  hl.Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter).Key(keys::kEnter);
  EXPECT_EQ(Command(true).kind, Outcome::Kind::kEnded);
  EXPECT_NE(watching.screen.find("プリント中"), std::string::npos) << watching.screen;
  EXPECT_NE(watching.screen.find("中止　ＥＳＣ"), std::string::npos);
  EXPECT_NE(watching.screen.find("全部の印刷"), std::string::npos);  // the dialog under it
  EXPECT_EQ(toolkit::Windows().WindowStatus.openWindows, 0);
}

// The device goes away in the middle: the job ends, the reason is shown.
TEST_F(PrintJob, PrinterThatFailsInTheMiddleEndsTheJobWithAMessage) {
  Document(300);
  printed.fail_after = 1000;
  Choose(false, 1, -1);
  EXPECT_EQ(Job().kind, Outcome::Kind::kScriptEnded);  // the alert waits
  EXPECT_TRUE(Shows("プリンターに送れませんでした")) << hl.ScreenText();
  EXPECT_TRUE(Shows("the printer went away"));
  ASSERT_EQ(printed.jobs.size(), 1u);
  std::string full = expect.Setup(55) + expect.BookletStops() + expect.Rows(1, 55);
  EXPECT_EQ(Hex(printed.jobs[0]), Hex(full.substr(0, 1000)));
}

}  // namespace
