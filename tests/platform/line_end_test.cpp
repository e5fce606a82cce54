#include "platform/text/line_end.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The first line end of every length of text and every place of the end (and
// of a second one behind it) agrees with a byte-by-byte search, with and
// without the end-of-text mark; every line end is found once, in order.
TEST(LineEnds, AsAByteByByteSearchFindsThem) {
  const char ends[] = {'\r', '\n', '\x1A'};
  for (size_t n = 0; n <= 80; ++n) {
    for (size_t at = 0; at <= n; ++at) {
      for (char end : ends) {
        std::string s(n, 'a');
        if (at < n) s[at] = end;
        if (at + 17 < n) s[at + 17] = '\n';
        for (bool eof_mark : {false, true}) {
          size_t want = std::string::npos;
          for (size_t i = 0; i < n && want == std::string::npos; ++i)
            if (s[i] == '\r' || s[i] == '\n' || (eof_mark && s[i] == '\x1A')) want = i;
          ASSERT_EQ(platform::FirstLineEnd(s, eof_mark), want) << n << " " << at << " " << eof_mark;
        }
        std::vector<size_t> found, want;
        platform::ForEachLineEnd(s, [&found](size_t k, char) { found.push_back(k); });
        for (size_t i = 0; i < n; ++i)
          if (s[i] == '\r' || s[i] == '\n') want.push_back(i);
        ASSERT_EQ(found, want) << n << " " << at;
      }
    }
  }
}

}  // namespace
