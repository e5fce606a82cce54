// The printer routines: every byte of the set-ups, the stop strings and the
// text and kanji forms of both command sets, as the printer receives them.
#include "printer/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/sjis.h"
#include "tests/support/case_name.h"
#include "tests/support/printer_bytes.h"
#include "tests/support/screen_fixture.h"

namespace {

using printer_test::Bytes;
using printer_test::Hex;

// The routines under test send to the printer port of the fixture's machine, and the tests compare
// what came out at its in-memory destination.
class PrinterTest : public screen_test::MachineTest {
 protected:
  printer::LineDrawMap map;

  // The map is filled before each test, because both the text routine and the set-up take it as an
  // argument.
  void SetUp() override { printer::FillLineDrawMap(map); }
  // What the printer received, in hex.
  std::string Sent() {
    // Ending the job pushes out what the port still holds. The result covers all jobs of the test
    // so far, so a second call starts with the bytes of the first.
    m.printer.EndJob();
    return Hex(m.printer.Memory()->All());
  }
};

// The 72 bytes of the dashed character: in every four columns of three bytes
// the first two are empty and the last two hold the middle dot.
std::string Glyph() {
  std::string g;
  // 24 columns of three bytes make the 72. Columns 0 and 1 are blank, 2 and 3 carry the dot, and
  // so on, which gives the dashes.
  for (int column = 0; column < 24; ++column)
    g += column % 4 < 2 ? Bytes("00 00 00") : Bytes("00 10 00");
  return g;
}

// text holds the raw input, while bytes is written in the notation that Bytes reads: hex pairs,
// with plain characters in single quotes.
struct TextCase {
  const char* name;
  int16_t model;
  std::string text;  // Shift-JIS
  std::string bytes;
};

const std::string kDash = "\x81\x5C";  // ― (JIS 21 3D)
// The complete sequence for one double-byte character. It is opened and closed again for every
// character, so kDash + "3" + kDash gives it twice with a bare 33 between.
const std::string kEscPDash = "1C 26 1C 53 03 03 21 3D 1C 2E 1B 4D";

class SendText : public PrinterTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SendText, SendsTheseBytes) {
  printer::PrinterSendText(GetParam().text, GetParam().model, map);
  EXPECT_EQ(Sent(), Hex(Bytes(GetParam().bytes)));
}

// 86 A2 converts to JIS 2C 24, which the PcPr form sends as it is, while the EscP form replaces it
// through the map with 28 21. Bytes that form no valid pair go out singly and unchanged, as does
// F0 40, whose row lies beyond JIS.
INSTANTIATE_TEST_SUITE_P(
    Printer, SendText,
    ::testing::Values(
        TextCase{"EscPKanjiFrame", printer::kEscP, kDash + "3" + kDash,
                 kEscPDash + " 33 " + kEscPDash},
        TextCase{"PcPrKanji", printer::kPcPr, kDash + "3" + kDash,
                 "1B 4B 21 3D 1B 45 33 1B 4B 21 3D 1B 45"},
        TextCase{"EscPLineDrawing", printer::kEscP, "\x86\xA2",
                 "1C 26 1C 53 03 03 28 21 1C 2E 1B 4D"},
        TextCase{"EscPDashedA6", printer::kEscP, "\x86\xA6", "1C 26 1C 53 03 03 77 21 1C 2E 1B 4D"},
        TextCase{"EscPDashedAA", printer::kEscP, "\x86\xAA", "1C 26 1C 53 03 03 77 21 1C 2E 1B 4D"},
        TextCase{"EscPLastMapRow", printer::kEscP, "\x86\xCA",
                 "1C 26 1C 53 03 03 28 39 1C 2E 1B 4D"},
        TextCase{"PcPrLineDrawingUnmapped", printer::kPcPr, "\x86\xA2", "1B 4B 2C 24 1B 45"},
        TextCase{"SingleBytesAsTheyAre", printer::kEscP, "a\t\xB1\r\n", "61 09 B1 0D 0A"},
        TextCase{"OtherModelSendsNothing", 1, "abc" + kDash, ""},
        TextCase{"LoneLeadByteAtTheEnd", printer::kPcPr, "A\x81", "41 81"},
        TextCase{"LeadByteWithoutTrail", printer::kEscP,
                 "\x81\x20"
                 "B",
                 "81 20 42"},
        TextCase{"PairOutsideJis", printer::kEscP, "\xF0\x40", "F0 40"}),
    testsupport::CaseName);

// The whole line stands between one 1B 4B and one 1B 48, so each character must take two bytes: A
// becomes 00 41, and 84 A0 becomes JIS 28 22.
TEST_F(PrinterTest, KanjiLineSendsEverythingInKanjiMode) {
  printer::PrinterSendKanjiLine("A\x84\xA0");  // A │
  EXPECT_EQ(Sent(), Hex(Bytes("1B 4B 00 41 28 22 1B 48")));
  // PC-9801 line drawing keeps its own code; a lone lead byte is a single byte.
  printer::PrinterSendKanjiLine("\x86\xA2\x81");
  // The first eight bytes are the earlier line again, since Sent gives everything received in the
  // test.
  EXPECT_EQ(Sent(), Hex(Bytes("1B 4B 00 41 28 22 1B 48 1B 4B 2C 24 00 81 1B 48")));
}

// Only trailing blanks are cut, and the result is never empty: a string of nothing but blanks, or
// of no characters, becomes one space.
TEST_F(PrinterTest, BlankToSpace) {
  EXPECT_EQ(printer::BlankToSpace("     "), " ");
  EXPECT_EQ(printer::BlankToSpace(""), " ");
  EXPECT_EQ(printer::BlankToSpace("abc  "), "abc");
  EXPECT_EQ(printer::BlankToSpace("  a b"), "  a b");
}

// bytes may hold the marker <glyph>, which the test replaces with the 72 bytes of the dashed
// character. booklet and footer are strings handed back to the caller and do not appear in what is
// sent.
struct SetupCase {
  const char* name;
  int16_t model;
  int lines;
  std::string bytes;
  std::string booklet, footer;
};

const std::string kPcPrBooklet = "1B 'E' 1B '(004,085.'", kPcPrFooter = "1B 'E' 1B '(038,119.'";
const std::string kEscPBooklet = "1B 'M' 1B 'D' 01 54 00", kEscPFooter = "1B 'M' 1B 'D' 26 77 00";
// What both EscP set-ups begin with. The cases add the part that depends on the line count: 1B or
// 1E after '3', and 1B 'N' 06 for 55 lines alone.
const std::string kEscPHead = "1B 'C' 00 0B 1B 'x' 01 1B 'l' 00";

class Setup : public PrinterTest, public ::testing::WithParamInterface<SetupCase> {};

TEST_P(Setup, SendsTheseBytesAndGivesTheStops) {
  const SetupCase& c = GetParam();
  printer::PrinterStops stops = printer::PrinterSetup(c.model, c.lines, map);
  std::string expected = Bytes(c.bytes);
  // The marker is quoted in the cases, so it comes through Bytes as seven characters and can be
  // swapped for the raw glyph afterwards. The PcPr set-ups have none.
  size_t glyph_at = expected.find("<glyph>");
  if (glyph_at != std::string::npos) expected.replace(glyph_at, 7, Glyph());
  EXPECT_EQ(Sent(), Hex(expected));
  EXPECT_EQ(Hex(stops.BookletStops), Hex(Bytes(c.booklet)));
  EXPECT_EQ(Hex(stops.FooterStops), Hex(Bytes(c.footer)));
}

INSTANTIATE_TEST_SUITE_P(
    Printer, Setup,
    ::testing::Values(SetupCase{"PcPr55", printer::kPcPr, 55,
                                "0F 1B 'L000' 1B 'T18' 1B 'v66,10,04.'", kPcPrBooklet, kPcPrFooter},
                      SetupCase{"PcPr66", printer::kPcPr, 66, "0F 1B 4C 30 30 30 1B 54 32 30",
                                kPcPrBooklet, kPcPrFooter},
                      SetupCase{
                          "EscP55", printer::kEscP, 55,
                          kEscPHead + " 1B '3' 1B 1B 'N' 06 1C 26 1C '2' 77 21 '<glyph>' 1C 2E",
                          kEscPBooklet, kEscPFooter},
                      SetupCase{"EscP66", printer::kEscP, 66,
                                kEscPHead + " 1B '3' 1E 1C 26 1C '2' 77 21 '<glyph>' 1C 2E",
                                kEscPBooklet, kEscPFooter},
                      // Only the bytes that go out one by one reach the printer.
                      SetupCase{"OtherModel", 5, 55, "'<glyph>'", kEscPBooklet, kEscPFooter}),
    testsupport::CaseName);

TEST_F(PrinterTest, ReadyFollowsTheSenseAnswer) {
  // The answers are 1 and -1, both true as a condition, so callers must compare the value or its
  // sign.
  EXPECT_EQ(printer::PrinterReady(), 1);
  m.printer.Memory()->ready = false;
  EXPECT_EQ(printer::PrinterReady(), -1);
}

TEST_F(PrinterTest, SendByteTakesTheLowByte) {
  printer::PrinterSendByte(0x1B);
  // 0x141 & 0xFF is 0x41; the upper byte is dropped.
  printer::PrinterSendByte(0x141);
  EXPECT_EQ(Sent(), "1B 41");
}

}  // namespace
