// Printing the marked range: the dialog, the printer wait, and the streams of
// the normal and booklet layouts in both command sets, byte for byte.
#include "VELKV/print.h"

#include <gtest/gtest.h>

#include <string>

#include "VELKV/text_store.h"
#include "platform/start/entry/run.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"
#include "printer/destinations/printer_destinations.h"
#include "tests/support/case_name.h"
#include "tests/support/directory_fixture.h"
#include "tests/support/printer_bytes.h"
#include "tests/support/screen_fixture.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"

namespace {

namespace keys = platform::keys;

using printer_test::Bytes;
using printer_test::Hex;

// ---- the streams as the printing Parts lay them out -----------------------------

struct Expect {
  bool escp = false;
  std::vector<std::string> lines;  // line k of the file at [k - 1], without CR LF

  std::string Setup() const {
    if (!escp) return Bytes("0F 1B 'L000' 1B 'T18' 1B 'v66,10,04.'");
    std::string glyph;
    for (int column = 0; column < 24; ++column)
      glyph += Bytes(column % 4 < 2 ? "00 00 00" : "00 10 00");
    return Bytes("1B 'C' 00 0B 1B 'x' 01 1B 'l' 00 1B '3' 1B 1B 'N' 06 1C 26 1C '2' 77 21") +
           glyph + Bytes("1C 2E");
  }
  std::string BookletStops() const {
    return escp ? Bytes("1B 'M' 1B 'D' 01 54 00") : Bytes("1B 'E' 1B '(004,085.'");
  }
  std::string FooterStops() const {
    return escp ? Bytes("1B 'M' 1B 'D' 26 77 00") : Bytes("1B 'E' 1B '(038,119.'");
  }
  // A printed text (ASCII in these tests): PC-PR201 sends it in kanji mode.
  std::string Text(const std::string& t) const {
    if (escp) return t;
    std::string s = "\x1bK";
    for (char c : t) s += std::string(1, '\0') + c;
    return s + "\x1bH";
  }
  std::string Line(int n, int end) const {
    if (n > end) return Text(" ");
    const std::string& t = lines[static_cast<size_t>(n - 1)];
    return Text(t.find_first_not_of(' ') == std::string::npos ? " " : t);
  }
  static std::string Number(int page) { return "-" + std::to_string(page) + "-"; }

  std::string Normal(int first, int last) const {
    std::string s = Setup() + BookletStops();
    for (int n = first; n <= last; ++n) {
      s += "\t" + Line(n, last) + "\r\n";
      int printed = n - first + 1;
      if (printed % 55 == 0)
        s += FooterStops() + "\t" + Number(printed / 55) + "\r\n" + BookletStops() + "\f";
    }
    return s;
  }
  // Sheet k holds lines first + 110k ... + 54 on the left and the next 55 on
  // the right, and pages 2k + 1 and 2k + 2 under them.
  std::string Booklet(int first, int last) const {
    std::string s = Setup() + BookletStops();
    for (int sheet = 0; first + 110 * sheet <= last; ++sheet) {
      for (int row = 0; row < 55; ++row) {
        int left = first + 110 * sheet + row;
        s += "\t" + Line(left, last) + "\t" + Line(left + 55, last) + "\r\n";
      }
      s += FooterStops() + "\t" + Number(2 * sheet + 1) + "\t" + Number(2 * sheet + 2) + "\r\n" +
           BookletStops() + "\f";
    }
    return s;
  }
};

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) lines.push_back("line " + std::to_string(i));
  return lines;
}

// ---- the viewer's print commands on a loaded file ----------------------------------

class Print : public testsupport::InDirectoryTest {
 protected:
  platform::MemoryPrinter& printed = m.printer.Use(std::make_unique<platform::MemoryPrinter>());
  velkv::ViewerState v;
  Expect expect;

  void File(const std::vector<std::string>& lines) {
    expect.lines = lines;
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    dir.Write("DOC.TXT", text);
  }
  void Range(int first, int last, int16_t active = -1) {
    v.Range = {active, int16_t(first), int16_t(last), 1, 81};
  }
  // The command with the scripted keys; the screen before it on row 3.
  platform::Outcome Command(int booklet) {
    return platform::RunProgram(m, [&] {
      toolkit::MenuInit();
      toolkit::WindowInit();
      m.console().Locate(3, 1);
      m.console().Print("before");
      v.FileName = "DOC.TXT";
      velkv::LoadTextFile(v);
      velkv::ViewerPrintDialog(v, booklet);
    });
  }
  std::string Text(int first, int last) const { return screen_test::TextOf(hl, first, last); }
  std::string All() const { return Hex(printed.All()); }
};

struct LayoutCase {
  const char* name;
  int file_lines, first, last;
  int booklet;
  const char* shows = "";  // a piece of the stream, written out
};

class Layouts : public Print, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layouts, PrintTheRangeLineForLine) {
  const LayoutCase& c = GetParam();
  std::vector<std::string> lines = Numbered(c.file_lines);
  lines[lines.size() / 2] = "    ";  // a blank line prints as one blank
  File(lines);
  Range(c.first, c.last);
  hl.Key(keys::kEnter);
  EXPECT_EQ(Command(c.booklet).kind, platform::Outcome::Kind::kEnded);
  EXPECT_EQ(All(),
            Hex(c.booklet ? expect.Booklet(c.first, c.last) : expect.Normal(c.first, c.last)));
  EXPECT_NE(printed.All().find(c.shows), std::string::npos);
  EXPECT_EQ(printed.jobs.size(), 1u);  // one job, closed
  EXPECT_FALSE(printed.open);
  EXPECT_EQ(v.BookletFlag, c.booklet ? -1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Print, Layouts,
                         ::testing::Values(
                             // 55 lines, the footer of page 1, a form feed, 5 lines without footer.
                             LayoutCase{"Normal60", 60, 1, 60, 0,
                                        "\x1bH\r\n\x1b"
                                        "E\x1b(038,119.\t-1-\r\n\x1b"
                                        "E\x1b(004,085.\f"},
                             LayoutCase{"NormalTwoWholePages", 110, 1, 110, 0,
                                        "\t-2-\r\n\x1b"
                                        "E\x1b(004,085.\f"},
                             LayoutCase{"NormalInsideTheFile", 80, 12, 75, 0},
                             // One sheet: 1-55 left, 56-60 and 50 blank rows right, pages 1 and 2.
                             LayoutCase{"Booklet60", 60, 1, 60, 1, "\t-1-\t-2-\r\n"},
                             // Sheet 2: lines 111-120 left, pages 3 and 4.
                             LayoutCase{"Booklet120", 120, 1, 120, 1, "\t-3-\t-4-\r\n"},
                             LayoutCase{"BookletInsideTheFile", 300, 20, 250, 1, "\t-5-\t-6-\r\n"}),
                         testsupport::CaseName);

TEST_F(Print, EscPModePrintsKanjiAndLineDrawingInTheKanjiFrame) {
  File({platform::Sjis("―3―"),
        "\x86\xA2\x86\xAA"
        "ab",
        "x\x81"});
  v.PrinterMode = -1;
  Range(1, 3);
  hl.Key(keys::kEnter);
  Command(0);
  const std::string frame_on = Bytes("1C 26 1C 53 03 03"), frame_off = Bytes("1C 2E 1B 4D");
  expect.escp = true;
  std::string s = expect.Setup() + expect.BookletStops();
  s += "\t" + frame_on + Bytes("21 3D") + frame_off + "3" + frame_on + Bytes("21 3D") + frame_off +
       "\r\n";
  s += "\t" + frame_on + Bytes("28 21") + frame_off + frame_on + Bytes("77 21") + frame_off +
       "ab\r\n";
  s += "\tx\x81\r\n";  // a lone lead byte goes out as it is
  EXPECT_EQ(All(), Hex(s));
}

// Any printer mode but 0 is ESC/P, for the text as well as the set-up.
TEST_F(Print, OtherPrinterModesPrintTheWholeJobInEscP) {
  File(Numbered(3));
  v.PrinterMode = 7;
  Range(1, 3);
  Command(0);
  EXPECT_NE(Text(5, 17).find("機種モード: ESC/P"), std::string::npos);
  hl.Key(keys::kEnter);
  Command(0);
  expect.escp = true;
  EXPECT_EQ(All(), Hex(expect.Normal(1, 3)));
}

TEST_F(Print, DialogShowsTheRangeAndThePaper) {
  File(Numbered(40));
  Range(30, 32);
  Command(1);  // the script ends with the alert open
  EXPECT_EQ(Text(4, 17),
            "   ┌────────────────────────────────────┐\n"
            "   │       印　刷                       │\n"
            "   │                                    │\n"
            "   │開始行　:  30                       │\n"
            "   │終了行　:  32                       │\n"
            "   │                                    │\n"
            "   │プリント条件                        │\n"
            "   │機種モード: 201PL                   │\n"
            "   │用紙　　　: 15インチ連続 or B3横    │\n"
            "   │袋とじ印刷                          │\n"
            "   ├────────────────────────────────────┤\n"
            "   │              < 確認 >              │\n"
            "   └────────────────────────────────────┘\n"
            "\n");
}

TEST_F(Print, CancelledDialogPrintsNothing) {
  File(Numbered(40));
  Range(30, 32);
  hl.Key(keys::kEsc);
  Command(0);
  EXPECT_EQ(printed.All(), "");
  EXPECT_TRUE(printed.jobs.empty());
  EXPECT_EQ(Text(3, 20), "before\n" + std::string(17, '\n'));
}

TEST_F(Print, WithoutRangeModeOnlyTheAlertShows) {
  File(Numbered(40));
  Range(30, 32, 0);  // bounds of an earlier range
  Command(0);
  EXPECT_EQ(Text(9, 14),
            "        ┌───────────────────────────────┐\n"
            "        │範囲の設定がしてありません     │\n"
            "        │                               │\n"
            "        ├───────────────────────────────┤\n"
            "        │           < 確認 >            │\n"
            "        └───────────────────────────────┘\n");
  hl.Key(keys::kEnter);
  EXPECT_EQ(Command(0).kind, platform::Outcome::Kind::kEnded);
  EXPECT_TRUE(printed.jobs.empty());
}

// A destination in a missing directory is a printer without paper: the
// window comes back after every key until ESC, and nothing is sent.
TEST_F(Print, PrinterThatCannotBeWrittenAsksUntilEscape) {
  File(Numbered(10));
  Range(1, 10);
  std::string error;
  m.printer.SetDestination(
      platform::MakePrinterDestination("file:" + (dir.path() / "none" / "out").string(), error));
  hl.Key(keys::kEnter).Key(keys::kSpace).Key("a");
  Command(0);
  EXPECT_EQ(Text(11, 19),
            printer_test::NotReadyWindow("no directory " + dir.path().string() + "/none"));
  hl.Key(keys::kEnter).Key(keys::kSpace).Key(keys::kEsc);
  EXPECT_EQ(Command(0).kind, platform::Outcome::Kind::kEnded);
  EXPECT_TRUE(hl.ScriptDone());
  EXPECT_FALSE(m.printer.JobOpen());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "none"));
  EXPECT_EQ(Text(3, 20), "before\n" + std::string(17, '\n'));
}

// A printer that stops taking bytes holds nothing up: keys are still read,
// and Esc ends the job with what the printer took.
TEST_F(Print, EscapeEndsAJobThePrinterStoppedTaking) {
  File(Numbered(500));
  Range(1, 500);
  printed.stall_after = 100;
  hl.Key(keys::kEnter).Idle(1000).Key(keys::kEsc);  // long after the first 4 KB
  EXPECT_EQ(Command(0).kind, platform::Outcome::Kind::kEnded);
  EXPECT_TRUE(hl.ScriptDone());
  EXPECT_FALSE(m.printer.JobOpen());
  EXPECT_TRUE(printed.cancelled);
  ASSERT_EQ(printed.jobs.size(), 1u);
  EXPECT_TRUE(printed.jobs[0] == expect.Normal(1, 500).substr(0, 100));
  EXPECT_EQ(Text(3, 20), "before\n" + std::string(17, '\n'));
}

// ESC between two lines: what was sent stays sent, no form feed follows.
TEST_F(Print, EscapeStopsBetweenTwoLines) {
  File(Numbered(200));
  Range(1, 200);
  hl.Key(keys::kEnter).Idle(30).Key(keys::kEsc);
  Command(0);
  std::string all = printed.All(), full = expect.Normal(1, 200);
  ASSERT_LT(all.size(), full.size());
  EXPECT_EQ(all, full.substr(0, all.size()));
  EXPECT_EQ(all.substr(all.size() - 2), "\r\n");
  EXPECT_EQ(all.find('\f'), std::string::npos);
  EXPECT_EQ(printed.jobs.size(), 1u);
}

// The device goes away: the job ends, the reason is shown, the viewer goes on.
TEST_F(Print, PrinterThatFailsInTheMiddleEndsTheJobWithAMessage) {
  File(Numbered(200));
  Range(1, 200);
  printed.fail_after = 1000;
  hl.Key(keys::kEnter);
  EXPECT_EQ(Command(0).kind, platform::Outcome::Kind::kScriptEnded);
  EXPECT_EQ(Text(8, 16),
            "   ┌───────────────────────────────────────────────────────────────────────┐\n"
            "   │  プリント                                                             │\n"
            "   │プリンターに送れませんでした                                           │\n"
            "   │the printer went away                                                  │\n"
            "   │                                                                       │\n"
            "   │                                                                       │\n"
            "   ├───────────────────────────────────────────────────────────────────────┤\n"
            "   │                               < 確認 >                                │\n"
            "   └───────────────────────────────────────────────────────────────────────┘\n");
  ASSERT_EQ(printed.jobs.size(), 1u);
  EXPECT_EQ(printed.jobs[0], expect.Normal(1, 200).substr(0, 1000));
  // Keys while printing are dropped, so the alert's Enter waits.
  hl.Key(keys::kEnter).Idle(300).Key(keys::kEnter);
  EXPECT_EQ(Command(0).kind, platform::Outcome::Kind::kEnded);
  EXPECT_EQ(printed.jobs.size(), 2u);
}

TEST_F(Print, TenThousandLines) {
  File(Numbered(9999));
  Range(1, 10000);  // the last display line is the empty one after the last CR LF
  expect.lines.push_back("");
  hl.Key(keys::kEnter);
  Command(0);
  EXPECT_EQ(All(), Hex(expect.Normal(1, 10000)));
}

}  // namespace
