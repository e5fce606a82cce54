// One text in the forms host files come in: Shift-JIS, UTF-8 and EUC-JP,
// with the line ends of each system.
#pragma once
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <string_view>

namespace testsupport {

// utf8 in another form (an iconv name); every character must have one.
inline std::string Encoded(const char* to, std::string_view utf8) {
  iconv_t cd = iconv_open(to, "UTF-8");
  std::string out(utf8.size() * 2 + 8, '\0');
  char* src = const_cast<char*>(utf8.data());
  size_t src_left = utf8.size();
  char* dst = out.data();
  size_t dst_left = out.size();
  size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv_close(cd);
  EXPECT_NE(r, static_cast<size_t>(-1)) << "no " << to << " form for " << utf8;
  out.resize(out.size() - dst_left);
  return out;
}
inline std::string EucJp(std::string_view utf8) { return Encoded("EUC-JP", utf8); }

// The text with each LF replaced by end ("\r\n", "\r").
inline std::string WithLineEnds(std::string_view lf_text, std::string_view end) {
  std::string out;
  for (char c : lf_text) {
    if (c == '\n')
      out += end;
    else
      out += c;
  }
  return out;
}

inline const std::string kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace testsupport
