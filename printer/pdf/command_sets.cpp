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

std::vector<std::string_view> SplitJobs(std::string_view s) {
  static constexpr std::string_view kPcPrSetup("\x0f\x1bL", 3), kEscPSetup(
                                                                    "\x1b"
                                                                    "C\0",
                                                                    3);
  std::vector<size_t> starts;
  for (size_t i = 0; i < s.size(); ++i) {
    std::string_view at = s.substr(i, 3);
    if (at == kPcPrSetup || at == kEscPSetup) starts.push_back(i);
  }
  std::vector<std::string_view> jobs;
  if (starts.empty() || starts[0] != 0) starts.insert(starts.begin(), 0);
  for (size_t k = 0; k < starts.size(); ++k) {
    size_t end = k + 1 < starts.size() ? starts[k + 1] : s.size();
    if (end > starts[k] || jobs.empty()) jobs.push_back(s.substr(starts[k], end - starts[k]));
  }
  return jobs;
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
