// An outside program's output as the emulated screen keeps it.
#include "platform/terminal/vterm_screen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/text/sjis.h"

namespace platform::terminal {
namespace {

class VtermScreenTest : public ::testing::Test {
 protected:
  // Runs bytes as a program's output starting at the cursor.
  void Run(std::string_view bytes) {
    VtermScreen vt(m);
    vt.Write(bytes);
    vt.Flush();
  }
  std::string Row(int row) { return hl.Row(row); }
  void PutKanji(int row, int col, unsigned char lead, unsigned char trail) {
    uint16_t l, r;
    TextVram::KanjiWords(lead, trail, l, r);
    m.vram.SetWord(row, col, l);
    m.vram.SetWord(row, col + 1, r);
  }
  Headless hl;
  System m{&hl};
};

TEST_F(VtermScreenTest, TextGoesAtTheCursorAndWhatIsNotTouchedStays) {
  m.console().Locate(5, 3);
  m.console().Print("BEFORE the program ran");
  PutKanji(10, 1, 0x86, 0xA2);  // a line-drawing character of the PC-9801's own rows
  m.console().Locate(3, 5);
  Run("abc\r\nnext");
  EXPECT_EQ(Row(3).substr(0, 8), "    abc ");
  EXPECT_EQ(Row(4).substr(0, 5), "next ");
  EXPECT_EQ(Row(5).substr(0, 25), "  BEFORE the program ran ");
  EXPECT_EQ(m.vram.Word(10, 1) >> 8, 0x24);  // the same two words as before
  EXPECT_EQ(m.cursor.row, 4);
  EXPECT_EQ(m.cursor.col, 5);
}

TEST_F(VtermScreenTest, OutputAtTheBottomScrollsTheWholeScreenKeepingItsBytes) {
  PutKanji(2, 1, 0x86, 0xA2);
  uint16_t kanji = m.vram.Word(2, 1);
  m.console().Locate(25, 1);
  Run("last\r\nnew line");
  EXPECT_EQ(m.vram.Word(1, 1), kanji);  // moved up with its bytes
  EXPECT_EQ(Row(24).substr(0, 5), "last ");
  EXPECT_EQ(Row(25).substr(0, 9), "new line ");
}

TEST_F(VtermScreenTest, ColoursGoToTheNearestOfTheEight) {
  m.console().Locate(1, 1);
  Run("\x1b[31mR\x1b[42mG\x1b[7mV\x1b[0m\x1b[38;5;21mB\x1b[38;2;250;250;0mY\x1b[0m\x1b[90mW\x1b["
      "0md");
  struct Case {
    int col;
    uint8_t attr;
  } cases[] = {
      {1, 0x41},  // red
      {2, 0x85},  // on green: reverse green
      {3, 0x45},  // reversed: red background, reverse red
      {4, 0x21},  // 256-colour blue
      {5, 0xC1},  // true-colour yellow
      {6, 0xE1},  // bright black: grey, nearest white
      {7, 0xE1},  // default: white
  };
  for (const Case& c : cases) EXPECT_EQ(m.vram.Attr(1, c.col), c.attr) << c.col;
}

TEST_F(VtermScreenTest, CharactersBecomeShiftJisOrStandIns) {
  m.console().Locate(1, 1);
  Run("日本 \xf0\x9f\x98\x80 é ─ ｱ ¥");
  std::string sjis;
  for (int c = 1; c <= 15; ++c) {
    uint16_t w = m.vram.Word(1, c);
    if (TextVram::IsLeftHalf(w)) {
      unsigned char l, t;
      TextVram::KanjiBytes(w, l, t);
      sjis += static_cast<char>(l);
      sjis += static_cast<char>(t);
      ++c;
    } else {
      sjis += static_cast<char>(w & 0xFF);
    }
  }
  EXPECT_EQ(sjis, Sjis("日本 〓 e ") + "\x95 \xb1 \x5c");
}

TEST_F(VtermScreenTest, ANarrowCharacterOverAWideOnesLeftHalfLeavesItsRightHalfBlank) {
  m.console().Locate(1, 1);
  Run("\xE6\x97\xA5\xE6\x9C\xAC!\rK\x1b[3GJ");  // 日本! then K over 日, J over 本
  EXPECT_EQ(m.vram.Word(1, 1), 'K');
  EXPECT_EQ(m.vram.Word(1, 2), ' ');
  EXPECT_EQ(m.vram.Word(1, 3), 'J');
  EXPECT_EQ(m.vram.Word(1, 4), ' ');
  EXPECT_EQ(m.vram.Word(1, 5), '!');
}

TEST_F(VtermScreenTest, AlternateScreenGivesTheScreenBack) {
  m.console().Locate(2, 1);
  m.console().Print("under the editor");
  m.console().Locate(20, 1);
  {
    VtermScreen vt(m);
    vt.Write("line before\r\n\x1b[?1049h\x1b[H\x1b[2JFULL SCREEN");
    vt.Flush();
    EXPECT_EQ(Row(1).substr(0, 12), "FULL SCREEN ");
    EXPECT_EQ(Row(2).substr(0, 3), "   ");
    // Split right inside the sequence that leaves it.
    vt.Write("\x1b[");
    vt.Write("?1049l");
    vt.Flush();
  }
  EXPECT_EQ(Row(2).substr(0, 17), "under the editor ");
  EXPECT_EQ(Row(20).substr(0, 12), "line before ");
  EXPECT_EQ(Row(1).substr(0, 4), "    ");
}

TEST_F(VtermScreenTest, QueriesAreAnsweredToTheProgramOnly) {
  m.console().Locate(7, 9);
  VtermScreen vt(m);
  vt.Write("\x1b[6n\x1b]0;a title\x07\x1b[?1000h\x1b[8;50;200t");
  EXPECT_EQ(vt.TakeReply(), "\x1b[7;9R");
  EXPECT_EQ(vt.TakeReply(), "");
}

TEST_F(VtermScreenTest, KeysAndMouseInTheProgramsModes) {
  VtermScreen vt(m);
  vt.CursorKey('A');
  EXPECT_EQ(vt.TakeReply(), "\x1b[A");
  vt.Write("\x1b[?1h");  // application cursor keys
  vt.CursorKey('A');
  EXPECT_EQ(vt.TakeReply(), "\x1bOA");
  vt.Mouse(5, 10, 0, true, false);
  vt.Wheel(5, 10, -1);
  EXPECT_EQ(vt.TakeReply(), "");  // no mouse mode asked for: nothing
  vt.Write("\x1b[?1000h\x1b[?1006h");
  vt.Mouse(5, 10, 0, true, false);
  vt.Mouse(5, 10, -1, false, true);
  EXPECT_EQ(vt.TakeReply(), "\x1b[<0;10;5M\x1b[<0;10;5m");
  vt.Wheel(6, 11, -1);
  vt.Wheel(6, 11, 1);
  EXPECT_EQ(vt.TakeReply(), "\x1b[<64;11;6M\x1b[<65;11;6M");
}

// Each of these crashed the emulator or hung in it when it was fed unfiltered.
TEST_F(VtermScreenTest, HostileOutputLeavesTheScreenWorking) {
  const std::string seventeen = "\x1b[1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1;1m";
  const std::string cases[] = {
      seventeen,
      "\x1b[1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1m",
      "\x1b[b",                         // repeat with nothing printed
      "\xE2\x80\x8B\x1b[b",             // repeat after a zero-width character
      "\xE6\x97\xA5\x1b[80G\x1b[5b",    // repeat a wide one at the last column
      "\x1b[11;1H\xC2\x1b[4h\x93\xA0",  // insert mode and broken UTF-8
      "\x1bP$q r\x1b\\",                // DECRQSS
      "\x1b(P$q m\x1b\\",               // the same after an intermediate
      "\x1b([" + seventeen.substr(2),
      "\x1b]0;ab\x1b"
      "cd\x07\x1b]2;\x1bx\x1b\\",  // ESC inside an OSC
  };
  for (const std::string& bytes : cases) {
    m.console().Locate(20, 1);
    VtermScreen vt(m);
    // Whole, then a byte at a time.
    vt.Write(bytes);
    for (char c : bytes) vt.Write(std::string_view(&c, 1));
    vt.Write("\x1b[4l\x1b[0m\x1b[25;1Hstill here");
    vt.Flush();
    EXPECT_EQ(Row(25).substr(0, 11), "still here ") << bytes;
  }
}

TEST_F(VtermScreenTest, BellsRingAFewTimesASecondAtMost) {
  auto start = BellLimit::Clock::now();
  {
    VtermScreen vt(m);
    vt.Write(std::string(3000, '\x07'));
  }
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(BellLimit::Clock::now() - start);
  EXPECT_GE(hl.bells, 1);
  EXPECT_LE(hl.bells, static_cast<int>(BellLimit::kPerSecond * (seconds.count() + 1)));
}

TEST(BellLimitTest, AtMostFourInAnySecond) {
  using std::chrono::milliseconds;
  BellLimit limit;
  BellLimit::Clock::time_point t0{};
  struct Step {
    int at_ms;
    bool rings;
  } steps[] = {{1000, true},  {1001, true},  {1200, true}, {1300, true},
               {1400, false}, {1999, false}, {2000, true}, {2001, true},
               {2100, false}, {2200, true},  {5000, true}};
  for (const Step& s : steps)
    EXPECT_EQ(limit.Allow(t0 + milliseconds(s.at_ms)), s.rings) << s.at_ms;
}

}  // namespace
}  // namespace platform::terminal
