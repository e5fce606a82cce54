// The printer routines both viewers share: the printer BIOS calls, the set-ups
// of the PC-PR201 and ESC/P command sets, the tab-stop strings of the text
// columns and page numbers, and the way text and kanji reach the printer.
// Every byte goes out one at a time through the bound machine's printer port.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace printer {

// PrinterModel values. Any other value makes PrinterSendText send nothing.
constexpr int16_t kPcPr = 0;   // NEC PC-PR201 command set
constexpr int16_t kEscP = -1;  // Epson ESC/P with its kanji commands

// The control strings every job uses between texts.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFormFeed = "\f";
constexpr std::string_view kTab = "\t";

// LineDrawMap: for each of the PC-9801's own line-drawing characters, the two
// JIS bytes an ESC/P printer is sent instead (rows 1-17 at [0]..[16]; row 17
// is the user-defined dashed character).
struct LineDrawRow {
  uint8_t first = 0, second = 0;
};
using LineDrawMap = std::array<LineDrawRow, 17>;
// Loads the map from its fixed data list; every print job does this first.
void FillLineDrawMap(LineDrawMap& map);

// Printer BIOS: send one byte, status not looked at.
void PrinterSendByte(int byte);
// 1 when the printer reports ready, -1 when the sense answer is 0, else 0.
int PrinterReady();

// The string with single-byte characters as they are and two-byte ones in
// the model's kanji form (ESC/P: line drawing through map). A lead byte
// without a valid second byte, or a pair outside JIS X 0208, goes out as
// single bytes.
void PrinterSendText(std::string_view s, int16_t model, const LineDrawMap& map);
// PC-PR only: one text line wholly in kanji mode.
void PrinterSendKanjiLine(std::string_view s);
// The string without trailing blanks, or one blank when nothing is left.
std::string BlankToSpace(std::string_view s);

// The tab stops of the two text columns and of the two page numbers.
struct PrinterStops {
  std::string BookletStops;
  std::string FooterStops;
};
// The set-up for a job of lines_per_page (55 or 66) lines a page: PC-PR201
// for model 0, ESC/P (with the user-defined character) for any other value.
// Returns the stop strings of that command set.
PrinterStops PrinterSetup(int16_t model, int lines_per_page, const LineDrawMap& map);

// A host printer destination can fail while a job runs, can fall behind (a
// device that takes nothing for a while), and must be told when a job is
// over (the PC-9801's printer needed none of it). Nothing here waits.
// Hands the bytes sent so far on; the failure of the running job, "" while
// it goes well.
std::string PrinterFault();
// Why the printer was not ready at the last PrinterReady, in one short line.
std::string PrinterUnready();
// The printer is behind the job: send nothing more, but PrinterWait.
bool PrinterBehind();
// Waits a moment for the printer to move on (the screen is shown first).
void PrinterWait();
// One step of ending the job: true when it is over, why then "" or what
// failed (a failure during the job included).
bool PrinterFinish(std::string& why);
// Esc: the job ends now with what the printer took.
void PrinterAbandon();
// Ends the job, waiting for it; "" or what failed.
std::string PrinterEndJob();

}  // namespace printer
