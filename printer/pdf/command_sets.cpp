// What both readers share: which command set a stream speaks, the second
// byte of a kanji pair, the names of commands in the notes.
#include "printer/pdf/command_sets.h"

#include <cstdio>

#include "printer/pdf/pdf_printer.h"

namespace pdf_printer {

CommandSet DetectCommandSet(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // FS starts every kanji command of ESC/P; SI starts the PC-PR set-up.
    if (b == 0x1C) return CommandSet::kEscP;
    if (b == 0x0F) return CommandSet::kPcPr;
    if (b != 0x1B || i + 1 == s.size()) continue;
    switch (s[++i]) {
      case '@':
      case 'C':
      case 'x':
      case 'l':
      case '3':
      case 'D':
      case 'M':
      case '$': return CommandSet::kEscP;
      case 'K':
      case 'H':
      case 'L':
      case 'T':
      case '(':
      case 'v': return CommandSet::kPcPr;
      default: break;  // a letter both sets use
    }
  }
  return CommandSet::kPcPr;
}

bool KanjiSecondByte(ByteReader& r, PrintHead& head, uint8_t first, uint8_t& second) {
  if (r.AtEnd() || r.Peek() < 0x20) {
    head.Note("kanji codes without their second byte", HexByte(first) + "h");
    return false;
  }
  second = r.Next();
  return true;
}

std::string HexByte(uint8_t b) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", b);
  return buf;
}

std::string CommandName(const char* prefix, uint8_t letter) {
  if (letter == 0) return prefix;
  if (letter > 0x20 && letter < 0x7F) return std::string(prefix) + " " + static_cast<char>(letter);
  return std::string(prefix) + " " + HexByte(letter) + "h";
}

}  // namespace pdf_printer
