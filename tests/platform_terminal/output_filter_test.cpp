// What of an outside program's output reaches the terminal emulator.
#include "platform/terminal/output_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::terminal {
namespace {

// U+FFFD in UTF-8. Malformed input gives one for each byte, so the surrogate ED A0 80 gives three,
// while a C1 control in well-formed UTF-8, such as C2 85, gives one for its two bytes.
const std::string kFffd = "\xEF\xBF\xBD";

// Joins n parameters of 1 with n - 1 semicolons: 3 gives "1;1;1", and 0 gives an empty string.
std::string Params(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += i ? ";1" : "1";
  return s;
}

TEST(OutputFilterTest, PassesWellFormedPiecesAndDropsTheRest) {
  struct Case {
    const char* what;
    // Both are built from plain literals, so a NUL byte in a case would end its string there. A
    // literal is split after a hex escape when a hex digit follows, since "\x1b7" would be read as
    // one escape.
    std::string in, out;
  } cases[] = {
      {"text and controls", "ab\r\n\t\x07\x08 \xE6\x97\xA5", "ab\r\n\t\x07\x08 \xE6\x97\xA5"},
      {"sequences",
       "\x1b[1;31m\x1b[?1049h\x1b(B\x1b#8\x1b[2 q\x1b"
       "7",
       "\x1b[1;31m\x1b[?1049h\x1b(B\x1b#8\x1b[2 q\x1b"
       "7"},
      {"16 parameters", "\x1b[" + Params(16) + "m", "\x1b[" + Params(16) + "m"},
      {"17 parameters", "\x1b[" + Params(17) + "mx", "x"},
      {"17 counting sub-parameters", "\x1b[1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16:17m", ""},
      {"numbers cut to 9999", "\x1b[99999999999999A\x1b[00012B", "\x1b[9999A\x1b[12B"},
      {"too long", "\x1b[" + std::string(80, '0') + "mx", "x"},
      {"a marker after a parameter", "\x1b[1?2hx", "x"},
      {"three intermediates", "\x1b[1 !\"qx\x1b !\"#Fy", "xy"},
      {"a control acts at once", "\x1b[1\n2H\x1b(\rB", "\n\x1b[12H\r\x1b(B"},
      {"CAN and SUB cancel", "\x1b[12\x18x\x1b(\x1ay\x1b]0;t\x18z", "xyz"},
      {"ESC begins again", "\x1b[12\x1b[3Ax", "\x1b[3Ax"},
      {"repeat before any character", "\x1b[b\x1b[5bx", "x"},
      {"repeat after a narrow one", "a\x1b[3b\x1b[31m\x1b[2b", "a\x1b[3b\x1b[31m\x1b[2b"},
      {"repeat after a wide one", "\xE6\x97\xA5\x1b[5b", "\xE6\x97\xA5"},
      {"repeat after one of no width", "a\xE2\x80\x8B\x1b[b\xCC\x81\x1b[b",
       "a\xE2\x80\x8B\xCC\x81"},
      {"DECRQSS", "\x1bP$q r\x1b\\x", "x"},
      {"OSC ended by BEL or ST", "\x1b]0;title\x07x\x1b]2;t\x1b\\y", "xy"},
      {"ESC in an OSC starts a sequence", "\x1b]0;ab\x1b[1mcd\x07", "\x1b[1mcd\x07"},
      {"APC, PM, SOS", "\x1b_a\x1b\\\x1b^b\x1b\\\x1bXc\x1b\\x", "x"},
      {"a lone ST", "\x1b\\x\x1b(\\y", "xy"},
      {"intermediates before CSI or DCS", "\x1b([1;2m\x1b(P$q m\x1b\\", "1;2m$q m"},
      {"broken UTF-8 with insert mode", "\x1b[11;1H\xC2\x1b[4h\x93\xA0",
       "\x1b[11;1H" + kFffd + "\x1b[4h" + kFffd + kFffd},
      {"stray and overlong bytes", "\xFF\xC0\xAF", kFffd + kFffd + kFffd},
      {"a surrogate", "\xED\xA0\x80x", kFffd + kFffd + kFffd + "x"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kFffd + kFffd + kFffd + kFffd},
      {"a C1 control as UTF-8",
       "\xC2\x85\xC2\x9B"
       "1m",
       kFffd + kFffd + "1m"},
      {"a raw C1 byte is no CSI",
       "\x9B"
       "1m",
       kFffd + "1m"},
      {"a high byte inside a sequence", "\x1b[1\xE6\x97\xA5", "\xE6\x97\xA5"},
  };
  for (const Case& c : cases) {
    // A new filter for each case: the repeat cases depend on which character came before, and one
    // left over from the case above would change what "repeat before any character" gives.
    OutputFilter f;
    EXPECT_EQ(f.Filter(c.in), c.out) << c.what;
  }
}

// A piece cut off by the end of a write is held back and comes out with the write that completes
// it. In the last case the x of the first write is still the character that the second write's
// repeat applies to.
TEST(OutputFilterTest, PiecesSplitOverWritesArePassedWholeOnceComplete) {
  struct Case {
    std::vector<std::string> writes;
    // One entry for each write; the loop below indexes it by the count of writes, so a shorter
    // list would be read past its end.
    std::vector<std::string> outs;
  } cases[] = {
      {{"a\x1b", "[", "?1049", "h"}, {"a", "", "", "\x1b[?1049h"}},
      {{"\xE6", "\x97", "\xA5!"}, {"", "", "\xE6\x97\xA5!"}},
      {{"\x1b]0;long ti", "tle\x1b", "\\x"}, {"", "", "x"}},
      {{"x\x1b[", "b"}, {"x", "\x1b[b"}},
  };
  for (const Case& c : cases) {
    OutputFilter f;
    for (size_t i = 0; i < c.writes.size(); ++i)
      EXPECT_EQ(f.Filter(c.writes[i]), c.outs[i]) << i << ": " << c.writes[i];
  }
}

TEST(OutputFilterTest, FollowsBracketedPaste) {
  OutputFilter f;
  EXPECT_FALSE(f.BracketedPaste());
  // 2004 is the second parameter here, so the mode has to be found anywhere in the list.
  f.Filter("\x1b[?1049;2004h");
  EXPECT_TRUE(f.BracketedPaste());
  f.Filter("\x1b[?2004l");
  EXPECT_FALSE(f.BracketedPaste());
  // The set comes first so that a reset wrongly taken for the private mode would show as false.
  f.Filter("\x1b[?2004h\x1b[2004l");  // not the private mode
  EXPECT_TRUE(f.BracketedPaste());
  f.Filter(
      "\x1b"
      "c");  // a full reset
  EXPECT_FALSE(f.BracketedPaste());
}

}  // namespace
}  // namespace platform::terminal
