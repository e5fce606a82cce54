// Bytes shown as blank-separated upper-case hexadecimal pairs ("1B 4B 21"),
// for test output and probe screens.
#pragma once
#include <cstdio>
#include <string>

namespace testsupport {

inline std::string Hex(const std::string& bytes) {
  std::string out;
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%s%02X", out.empty() ? "" : " ", c);
    out += b;
  }
  return out;
}

}  // namespace testsupport
