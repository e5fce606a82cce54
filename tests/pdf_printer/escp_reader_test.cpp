// The ESC/P reader on its own: what each command does to the characters that
// follow it (their place and width on the page), read straight from the page
// model without a PDF. Positions are in 1/1440 inch from column 0 and from the
// top of the page.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "printer/pdf/command_sets.h"
#include "tests/support/case_name.h"
#include "tests/support/printer_bytes.h"

namespace {

using printer_test::Bytes;

constexpr int kPica = 144, kElite = 120, kTwenty = 72;  // 10, 12, 20 characters an inch
constexpr int kLine = 240;                              // a line of 1/6 inch
constexpr int kKanji = (3 + 24 + 3) * 8;                // 24 dots and the 3 + 3 of FS S

// A printed character: its code point (0 for a user-defined one), cell and width.
struct Cell {
  char32_t cp;
  int x, y, width;
  bool operator==(const Cell&) const = default;
};

void PrintTo(const Cell& c, std::ostream* os) {
  *os << "U+" << std::hex << static_cast<uint32_t>(c.cp) << std::dec << " at " << c.x << "," << c.y
      << " width " << c.width;
}

struct ReadCase {
  const char* name;
  std::string stream;
  std::vector<Cell> cells;  // the first page's characters, in the order printed
  bool placed = true;       // false: only the characters count, not where they stand
  const char* note = "";    // a note the reading leaves
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class EscPReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(EscPReads, TheCharactersAfterEachCommand) {
  const ReadCase& c = GetParam();
  pdf_printer::Document doc;
  pdf_printer::PrintHead head(doc);
  pdf_printer::ReadEscP(c.stream, head, doc);
  head.Finish();
  ASSERT_EQ(doc.pages.size(), 1u);
  std::vector<Cell> cells;
  for (const pdf_printer::Mark& m : doc.pages[0].marks)
    cells.push_back(c.placed ? Cell{m.cp, m.x, m.y, m.width} : Cell{m.cp, 0, 0, 0});
  std::vector<Cell> want = c.cells;
  if (!c.placed)
    for (Cell& w : want) w = Cell{w.cp, 0, 0, 0};
  EXPECT_EQ(cells, want);
  std::string notes;
  for (const std::string& n : doc.notes) notes += n + "\n";
  if (*c.note)
    EXPECT_NE(notes.find(c.note), std::string::npos) << notes;
  else
    EXPECT_EQ(notes, "");
}

// The user-defined dashed character of the set-up: 24 columns of 3 bytes.
std::string Dash() {
  std::string group =
      Bytes("00 00 00 00 00 00 00 10 00 00 10 00 00 00 00 00 00 00 00 10 00 00 10 00");
  return group + group + group;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EscPReads,
    ::testing::Values(
        // Elite, double width, a margin of 5 columns, no kanji spacing, lines
        // of 16/180 inch and kanji mode: ESC @ takes them all back.
        ReadCase{"ResetTakesBackPitchWidthMarginsKanjiAndSpacing",
                 Bytes("1B 'M' 1B 'W' 01 1B 'l' 05 'x' 1C 'S' 00 00 1B '3' 10 1C '&'") +
                     Bytes("1B '@' 0D 'a' 1C '&' 30 21 1C '.' 0A 'b'"),
                 {{U'x', 5 * kElite, 0, 2 * kElite},
                  {U'a', 0, 0, kPica},
                  {U'亜', kPica, 0, kKanji},
                  {U'b', 0, kLine, kPica}}},
        ReadCase{"ExclamationSetsPitchCondensedAndDoubleWidthAtOnce",
                 Bytes("1B 21 01 'a' 1B 21 20 'b' 1B 21 05 'c' 1B 21 21 'd' 1B 21 00 'e'") +
                     Bytes("1B 'W' 01 1B 21 00 'f'"),
                 {{U'a', 0, 0, kElite},
                  {U'b', kElite, 0, 2 * kPica},
                  {U'c', kElite + 2 * kPica, 0, kTwenty},
                  {U'd', kElite + 2 * kPica + kTwenty, 0, 2 * kElite},
                  {U'e', 3 * kElite + 2 * kPica + kTwenty, 0, kPica},
                  {U'f', 3 * kElite + 3 * kPica + kTwenty, 0, kPica}}},
        // Unlike SO, ESC W lasts beyond the line end.
        ReadCase{"WDoubleWidthOnAndOffAlsoAsDigits",
                 Bytes("1B 'W' 01 'a' 1B 'W' 00 'b' 1B 'W' '1' 'c' 0D 0A 'd' 1B 'W' '0' 'e'"),
                 {{U'a', 0, 0, 2 * kPica},
                  {U'b', 2 * kPica, 0, kPica},
                  {U'c', 3 * kPica, 0, 2 * kPica},
                  {U'd', 0, kLine, 2 * kPica},
                  {U'e', 2 * kPica, kLine, kPica}}},
        // n/60 inch from the left margin, whatever the head's place.
        ReadCase{"DollarPutsTheHeadFromTheLeftMargin",
                 Bytes("'a' 1B '$' 3C 00 'b' 1B 'l' 02 0D 1B '$' 1E 00 'c' 1B '$' 00 01 'd'"),
                 {{U'a', 0, 0, kPica},
                  {U'b', 1440, 0, kPica},
                  {U'c', 2 * kPica + 720, 0, kPica},
                  {U'd', 2 * kPica + 256 * 24, 0, kPica}}},
        // Signed, in 1/180 inch with letter quality on and 1/120 without.
        ReadCase{"BackslashMovesTheHeadInTheUnitOfTheQuality",
                 Bytes("1B 'x' 01 'a' 1B 5C 5A 00 'b' 1B 5C EE FF 'c' 1B 'x' 00 1B 5C 78 00 'd'"),
                 {{U'a', 0, 0, kPica},
                  {U'b', kPica + 90 * 8, 0, kPica},
                  {U'c', kPica + 90 * 8 + kPica - 18 * 8, 0, kPica},
                  {U'd', 2 * kPica + 90 * 8 + kPica - 18 * 8 + 120 * 12, 0, kPica}}},
        // Columns of 1 byte (m 0), 3 (m 39) and 6 (m 72); their bytes, form
        // feeds and ESC among them, are no text.
        ReadCase{"StarBitImagesAreSkippedByTheirLength",
                 Bytes("'a' 1B '*' 00 03 00 'x' 0C 'y' 'b'") +
                     Bytes("1B '*' 27 02 00 'x' 0C 'x' 1B 'x' 'x' 'c'") +
                     Bytes("1B '*' 48 01 00 'x' 'x' 0C 'x' 'x' 'x' 'd'"),
                 {{U'a', 0, 0, 0}, {U'b', 0, 0, 0}, {U'c', 0, 0, 0}, {U'd', 0, 0, 0}},
                 false,
                 "bit images not drawn: 3"},
        // A definition takes its code and 72 bytes, not one more: the text
        // after it prints, and the defined code prints as its dots.
        ReadCase{"Fs2DefinesACharacterAndTheTextGoesOn",
                 Bytes("1C '2' 77 21") + Dash() + Bytes("'z' 1C '&' 77 21 1C '.' 'y'"),
                 {{U'z', 0, 0, kPica}, {0, kPica, 0, kKanji}, {U'y', kPica + kKanji, 0, kPica}}},
        ReadCase{"Fs2CutOffInItsDotsKeepsTheTextBefore",
                 Bytes("'ab' 0D 0A 'cd' 1C '2' 77 21") + Dash().substr(0, 10),
                 {{U'a', 0, 0, kPica},
                  {U'b', kPica, 0, kPica},
                  {U'c', 0, kLine, kPica},
                  {U'd', kPica, kLine, kPica}},
                 true,
                 "commands cut off by the end of the stream: 1 (the first: FS 2)"},
        ReadCase{"Fs2CutOffBeforeItsCodeKeepsTheTextBefore",
                 Bytes("'ab' 1C '2' 77"),
                 {{U'a', 0, 0, kPica}, {U'b', kPica, 0, kPica}},
                 true,
                 "commands cut off by the end of the stream: 1 (the first: FS 2)"}),
    testsupport::CaseName);

}  // namespace
