// The page set-ups of the two command sets and their tab-stop strings.
#include <string>

#include "printer/printer.h"

namespace printer {

namespace {

using namespace std::string_literals;

// The dashed line through the middle of a 24 x 24 cell: columns of three
// bytes (top, middle, bottom), two empty and two with one middle dot.
constexpr uint8_t kDashGroup[24] = {0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0x10, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0x10, 0};

PrinterStops SetupPcPr(int lines_per_page, const LineDrawMap& map) {
  PrinterSendText("\x0f\x1bL000", kPcPr, map);
  if (lines_per_page == 55) {
    PrinterSendText("\x1bT18", kPcPr, map);
    PrinterSendText("\x1bv66,10,04.", kPcPr, map);
  } else if (lines_per_page == 66) {
    PrinterSendText("\x1bT20", kPcPr, map);
  }
  return {
      "\x1b"
      "E\x1b(004,085.",
      "\x1b"
      "E\x1b(038,119."};
}

// model is passed on unchanged: a model other than 0 and -1 gets only the
// bytes that go out one by one.
PrinterStops SetupEscP(int16_t model, int lines_per_page, const LineDrawMap& map) {
  PrinterSendText(
      "\x1b"
      "C\0\x0b"s,
      model, map);                                   // page length 11 inches
  PrinterSendText("\x1bx\x01\x1bl\0"s, model, map);  // letter quality, left margin 0
  if (lines_per_page == 55) {
    PrinterSendText(
        "\x1b"
        "3\x1b",
        model, map);                           // 27/180 inch
    PrinterSendText("\x1bN\x06", model, map);  // skip over the perforation
  } else if (lines_per_page == 66) {
    PrinterSendText(
        "\x1b"
        "3\x1e",
        model, map);  // 30/180 inch
  }
  PrinterSendText("\x1c&", model, map);
  PrinterSendText(
      "\x1c"
      "2\x77\x21",
      model, map);  // define character 77 21
  for (int group = 0; group < 3; ++group)
    for (uint8_t b : kDashGroup) PrinterSendByte(b);
  PrinterStops stops{
      "\x1bM\x1b"
      "D\x01\x54\0"s,
      "\x1bM\x1b"
      "D\x26\x77\0"s};
  PrinterSendText("\x1c.", model, map);
  return stops;
}

}  // namespace

PrinterStops PrinterSetup(int16_t model, int lines_per_page, const LineDrawMap& map) {
  if (model == kPcPr) return SetupPcPr(lines_per_page, map);
  return SetupEscP(model, lines_per_page, map);
}

}  // namespace printer
