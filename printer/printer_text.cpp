// Text and kanji as the two command sets take them.
#include <cstddef>

#include "platform/text/sjis.h"
#include "printer/printer.h"

namespace printer {

namespace {

// The PC-9801 line-drawing characters by LineDrawMap row; row 17 has two.
constexpr uint16_t kLineDrawSjis[17][2] = {
    {0x86A2, 0}, {0x86A3, 0}, {0x86A4, 0}, {0x86A5, 0}, {0x86AE, 0},      {0x86B1, 0},
    {0x86B2, 0}, {0x86B5, 0}, {0x86B6, 0}, {0x86B9, 0}, {0x86BA, 0},      {0x86BD, 0},
    {0x86C2, 0}, {0x86BE, 0}, {0x86C6, 0}, {0x86CA, 0}, {0x86A6, 0x86AA},
};
// The fixed data list the map is loaded from: the JIS bytes of each row.
constexpr uint8_t kLineDrawData[17][2] = {
    {0x28, 0x21}, {0x28, 0x2C}, {0x28, 0x22}, {0x28, 0x2D}, {0x28, 0x23}, {0x28, 0x2E},
    {0x28, 0x24}, {0x28, 0x2F}, {0x28, 0x26}, {0x28, 0x31}, {0x28, 0x25}, {0x28, 0x30},
    {0x28, 0x37}, {0x28, 0x27}, {0x28, 0x29}, {0x28, 0x39}, {0x77, 0x21},
};

// One step of a walk through a Shift-JIS string: a single byte, or a
// two-byte character with its JIS code.
struct Char {
  bool wide = false;
  uint8_t byte = 0;   // single byte
  uint16_t sjis = 0;  // two-byte character
  uint8_t jis1 = 0, jis2 = 0;
};

bool InJis(uint8_t b) { return b >= 0x21 && b <= 0x7E; }

Char Next(std::string_view s, size_t& i) {
  Char c;
  auto lead = static_cast<uint8_t>(s[i]);
  c.byte = lead;
  if (platform::IsLeadByte(lead) && i + 1 < s.size()) {
    auto trail = static_cast<uint8_t>(s[i + 1]);
    uint8_t j1 = 0, j2 = 0;
    if (platform::IsTrailByte(trail)) platform::SjisToJis(lead, trail, j1, j2);
    if (InJis(j1) && InJis(j2)) {
      c.wide = true;
      c.sjis = static_cast<uint16_t>(lead << 8 | trail);
      c.jis1 = j1, c.jis2 = j2;
      i += 2;
      return c;
    }
  }
  ++i;
  return c;
}

void Send(std::string_view bytes) {
  for (char b : bytes) PrinterSendByte(static_cast<uint8_t>(b));
}

// The JIS bytes an ESC/P printer gets for a two-byte character.
void SendEscPKanji(const Char& c, const LineDrawMap& map) {
  for (size_t row = 0; row < map.size(); ++row) {
    if (c.sjis == kLineDrawSjis[row][0] || c.sjis == kLineDrawSjis[row][1]) {
      PrinterSendByte(map[row].first);
      PrinterSendByte(map[row].second);
      return;
    }
  }
  PrinterSendByte(c.jis1);
  PrinterSendByte(c.jis2);
}

}  // namespace

void FillLineDrawMap(LineDrawMap& map) {
  for (size_t row = 0; row < map.size(); ++row)
    map[row] = {kLineDrawData[row][0], kLineDrawData[row][1]};
}

void PrinterSendText(std::string_view s, int16_t model, const LineDrawMap& map) {
  if (model != kPcPr && model != kEscP) return;
  for (size_t i = 0; i < s.size();) {
    Char c = Next(s, i);
    if (!c.wide) {
      PrinterSendByte(c.byte);
    } else if (model == kPcPr) {
      Send(
          "\x1b"
          "K");
      PrinterSendByte(c.jis1);
      PrinterSendByte(c.jis2);
      Send(
          "\x1b"
          "E");
    } else {
      Send(
          "\x1c&"
          "\x1cS\x03\x03");  // kanji mode on, kanji spacing 3 and 3
      SendEscPKanji(c, map);
      Send(
          "\x1c."
          "\x1bM");  // kanji mode off, back to the pitch
    }
  }
}

void PrinterSendKanjiLine(std::string_view s) {
  Send(
      "\x1b"
      "K");
  for (size_t i = 0; i < s.size();) {
    Char c = Next(s, i);
    if (c.wide) {
      PrinterSendByte(c.jis1);
      PrinterSendByte(c.jis2);
    } else {
      PrinterSendByte(0);
      PrinterSendByte(c.byte);
    }
  }
  Send(
      "\x1b"
      "H");
}

std::string BlankToSpace(std::string_view s) {
  std::string t = platform::RTrim(s);
  return t.empty() ? " " : t;
}

}  // namespace printer
