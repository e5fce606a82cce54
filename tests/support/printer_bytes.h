// Printer byte streams written and shown as hexadecimal ("1B 4B 21 3D"), with
// ASCII text in quotes where that reads better ("1B 'L000'"), and the screen of the
// printing windows that every program shares.
#pragma once
#include <string>

#include "tests/support/hex.h"

namespace printer_test {

// Hex pairs and quoted ASCII, separated by blanks.
inline std::string Bytes(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    if (text[i] == ' ') {
      ++i;
    } else if (text[i] == '\'') {
      size_t end = text.find('\'', i + 1);
      out += text.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
      i += 2;
    }
  }
  return out;
}

using testsupport::Hex;

// Rows 11-19 of the screen while the printer is not ready: the window that
// asks for paper, the same in every program that prints, with the reason
// (ASCII, at most 39 characters) on its free row.
inline std::string NotReadyWindow(const std::string& why) {
  return "   ┌─────────────── プリント ────────────────┐\n"
         "   │                                         │\n"
         "   │ プリント設定エラー                      │\n"
         "   │                                         │\n"
         "   │ プリンターに用紙を入れ設定してください  │\n"
         "   │ " +
         why + std::string(40 - why.size(), ' ') +
         "│\n"
         "   │ なにかキーを押してください              │\n"
         "   │                                         │\n"
         "   └─────────────────────────────────────────┘\n";
}

}  // namespace printer_test
