// Printer byte streams written and shown as hexadecimal ("1B 4B 21 3D"), with
// ASCII text in quotes where that reads better ("1B 'L000'"), and the screen of the
// printing windows that every program shares.
#pragma once
#include <cstdio>
#include <string>

namespace printer_test {

// Hex pairs and quoted ASCII, separated by blanks.
inline std::string Bytes(const std::string& spec) {
  std::string out;
  for (size_t i = 0; i < spec.size();) {
    if (spec[i] == ' ') {
      ++i;
    } else if (spec[i] == '\'') {
      size_t end = spec.find('\'', i + 1);
      out += spec.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      out += static_cast<char>(std::stoi(spec.substr(i, 2), nullptr, 16));
      i += 2;
    }
  }
  return out;
}

inline std::string Hex(const std::string& bytes) {
  std::string out;
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%s%02X", out.empty() ? "" : " ", c);
    out += b;
  }
  return out;
}

// Rows 11-19 of the screen while the printer is not ready: the window that
// asks for paper, the same in every program that prints.
inline constexpr const char* kNotReadyWindow =
    "   ┌─────────────── プリント ────────────────┐\n"
    "   │                                         │\n"
    "   │ プリント設定エラー                      │\n"
    "   │                                         │\n"
    "   │ プリンターに用紙を入れ設定してください  │\n"
    "   │                                         │\n"
    "   │ なにかキーを押してください              │\n"
    "   │                                         │\n"
    "   └─────────────────────────────────────────┘\n";

}  // namespace printer_test
