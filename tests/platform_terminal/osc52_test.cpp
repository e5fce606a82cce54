// The clipboard sequence: base64 from the standard's test vectors, and no
// byte of the text raw in the sequence.
#include "platform/terminal/osc52.h"

#include <gtest/gtest.h>

namespace platform::terminal {
namespace {

TEST(Osc52, Base64OfTheStandardsVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Base64(in), out) << in;
  EXPECT_EQ(Base64(std::string("\xff\xfe\x00\x1b", 4)), "//4AGw==") << "high bytes, NUL, Esc";
}

TEST(Osc52, TheTextNeverReachesTheTerminalRaw) {
  std::string s = Osc52("a\x1b]0;x\x07\n字");
  EXPECT_EQ(s.rfind("\x1b]52;c;", 0), 0u);
  EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
  std::string payload = s.substr(7, s.size() - 9);
  EXPECT_EQ(payload.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
}

}  // namespace
}  // namespace platform::terminal
