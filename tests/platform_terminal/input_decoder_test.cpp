/*
 * Feeds byte strings to DecodeInput and checks the first event it takes from each: a key,
 * Shift-JIS text, a mouse report, a GRPH change or an answer of the terminal. The result also says
 * how many bytes were used, so the next call can start right after them. The second argument tells
 * whether to stop waiting: with false a cut sequence asks for more bytes, with true it is settled
 * as it stands. The options carry what the bytes cannot show, such as text that came before or a
 * paste under way.
 */
#include "platform/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include "platform/dos/system.h"
#include "platform/text/sjis.h"

namespace platform::terminal {
namespace {

using Kind = InputEvent::Kind;

struct KeyCase {
  const char* name;
  std::string bytes;
  // code is 0 for a key without a character. Tab and Shift+Tab share scan::kTab, so code alone
  // tells them apart (0x09 and 0).
  uint8_t scan, code;
  bool alt;
};

// Every key the programs use, in the encodings terminals send for it.
TEST(InputDecoder, KeysBecomeBiosWords) {
  // The number after the semicolon is 1 plus the modifier bits (Shift 1, Alt 2, Ctrl 4): 1;5H is
  // Ctrl+Home and 97;3u is Alt+a. In 97:65;2u the 65 is the shifted character, 'A'. The function
  // key numbers skip 16, so 15~ is F5 but 17~ is F6. The Esc prefix literal for Alt+f is split in
  // two because \x1bf would read as a single hex escape.
  const KeyCase cases[] = {
      {"up csi", "\x1b[A", scan::kUp, 0, false},
      {"up ss3", "\x1bOA", scan::kUp, 0, false},
      {"down", "\x1b[B", scan::kDown, 0, false},
      {"right", "\x1b[C", scan::kRight, 0, false},
      {"left ss3", "\x1bOD", scan::kLeft, 0, false},
      {"shift+up", "\x1b[1;2A", scan::kUp, 0, false},
      {"page down is roll up", "\x1b[6~", scan::kRollUp, 0, false},
      {"page up is roll down", "\x1b[5~", scan::kRollDown, 0, false},
      {"home", "\x1b[H", scan::kHome, 0, false},
      {"home vt", "\x1b[1~", scan::kHome, 0, false},
      {"home rxvt", "\x1b[7~", scan::kHome, 0, false},
      {"end", "\x1b[F", scan::kHelp, 0, false},
      {"end vt", "\x1b[4~", scan::kHelp, 0, false},
      {"end ss3", "\x1bOF", scan::kHelp, 0, false},
      {"insert", "\x1b[2~", scan::kIns, 0, false},
      {"delete", "\x1b[3~", scan::kDel, 0, false},
      {"ctrl+home", "\x1b[1;5H", scan::kCtrlHome, 0, false},
      {"ctrl+end", "\x1b[1;5F", scan::kCtrlEnd, 0, false},
      {"ctrl+home rxvt", "\x1b[7^", scan::kCtrlHome, 0, false},
      {"ctrl+end rxvt", "\x1b[8^", scan::kCtrlEnd, 0, false},
      {"f1", "\x1bOP", scan::kF1, 0, false},
      {"f1 vt", "\x1b[11~", scan::kF1, 0, false},
      {"f4", "\x1bOS", scan::kF1 + 3, 0, false},
      {"f5", "\x1b[15~", scan::kF1 + 4, 0, false},
      {"f6", "\x1b[17~", scan::kF1 + 5, 0, false},
      {"f8", "\x1b[19~", scan::kF1 + 7, 0, false},
      {"shift+f1", "\x1b[1;2P", scan::kShiftF1, 0, false},
      {"shift+f1 vt", "\x1b[11;2~", scan::kShiftF1, 0, false},
      {"shift+f5", "\x1b[15;2~", scan::kShiftF1 + 4, 0, false},
      {"tab", "\t", scan::kTab, 0x09, false},
      {"shift+tab", "\x1b[Z", scan::kTab, 0, false},
      {"enter", "\r", scan::kReturn, 0x0D, false},
      {"enter lf", "\n", scan::kReturn, 0x0D, false},
      {"keypad enter", "\x1bOM", scan::kReturn, 0x0D, false},
      {"backspace del", "\x7f", scan::kBackspace, 0x08, false},
      {"backspace bs", "\x08", scan::kBackspace, 0x08, false},
      {"letter", "a", 0x1D, 'a', false},
      {"capital", "F", 0x20, 'F', false},
      {"digit", "1", 0x01, '1', false},
      {"space", " ", scan::kSpace, ' ', false},
      {"ctrl+c", "\x03", 0x2B, 0x03, false},
      {"alt+f esc prefix",
       "\x1b"
       "f",
       0x20, 'f', true},
      {"alt+q esc prefix", "\x1bq", 0x10, 'q', true},
      {"alt+f meta byte", "\xe6", 0x20, 'f', true},
      {"kitty alt+a", "\x1b[97;3u", 0x1D, 'a', true},
      {"kitty shift+a", "\x1b[97:65;2u", 0x1D, 'A', false},
      {"kitty shift+a, more sub-parameters", "\x1b[97:65:1:2:3:4:5;2:1:1:1:1u", 0x1D, 'A', false},
      {"kitty enter", "\x1b[13u", scan::kReturn, 0x0D, false},
      {"kitty escape", "\x1b[27u", scan::kEsc, 0x1B, false},
      {"kitty backspace", "\x1b[127u", scan::kBackspace, 0x08, false},
      {"kitty shift+tab", "\x1b[9;2u", scan::kTab, 0, false},
      {"kitty keypad 5", "\x1b[57404u", 0x05, '5', false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // True matters for the meta byte: 0xE6 may also begin a three-byte UTF-8 character, and with
    // false it would wait for the rest instead of becoming Alt+f.
    Decoded d = DecodeInput(c.bytes, true);
    ASSERT_EQ(d.result, DecodeResult::kAccepted);
    // Bytes left over from a sequence would be decoded as typed keys by the next call.
    EXPECT_EQ(d.used, c.bytes.size());
    ASSERT_EQ(d.event.kind, Kind::kKey);
    EXPECT_EQ(d.event.scan, c.scan);
    EXPECT_EQ(d.event.code, c.code);
    EXPECT_EQ(d.event.alt, c.alt);
  }
}

// Alt + key as terminals send it: Esc prefix (urxvt, tmux, VTE), the raw meta
// byte (xterm with eightBitInput, no UTF-8), and the meta byte as a UTF-8
// character (xterm and mlterm by default in a UTF-8 locale).
TEST(InputDecoder, AltInEachFormTerminalsSend) {
  struct Case {
    char key;
    bool has_sjis_form;  // the UTF-8 form is also a character with a Shift-JIS form
  } cases[] = {{'f', false}, {'F', false}, {'q', false}, {'Y', false}, {'3', false},
               {'9', false}, {'w', true},  {'W', true},  {'0', true},  {'1', true}};
  for (const Case& c : cases) {
    auto low = static_cast<unsigned char>(c.key);
    // For 'f' (0x66) the three forms are Esc f, the single byte 0xE6, and U+00E6 as the two bytes
    // C3 A6.
    const std::string forms[] = {std::string("\x1b") + c.key,
                                 std::string(1, static_cast<char>(low | 0x80)),
                                 EncodeUtf8(0x80 + low)};
    for (bool latin1_is_alt : {false, true}) {
      for (const std::string& bytes : forms) {
        SCOPED_TRACE(std::string(1, c.key) + " " + (latin1_is_alt ? "latin1-alt " : "") +
                     std::to_string(bytes.size()) + " bytes");
        Decoded d = DecodeInput(bytes, true, {.latin1_is_alt = latin1_is_alt});
        ASSERT_EQ(d.result, DecodeResult::kAccepted);
        EXPECT_EQ(d.used, bytes.size());
        // Picks out the UTF-8 form, since the Esc form is also two bytes long and the meta form is
        // one. For 'w' it is U+00F7, the division sign, which stays text unless latin1_is_alt says
        // that this terminal means Alt by it.
        if (bytes.size() == 2 && bytes[0] != '\x1b' && c.has_sjis_form && !latin1_is_alt) {
          EXPECT_EQ(d.event.kind, Kind::kText);  // x, ÷, °, ± as typed
          continue;
        }
        ASSERT_EQ(d.event.kind, Kind::kKey);
        EXPECT_TRUE(d.event.alt);
        // The code is that of the plain key, without the added 0x80; Alt shows only in the flag.
        EXPECT_EQ(d.event.code, low);
        EXPECT_EQ(d.event.scan, scan::ForAscii(low));
      }
    }
  }
  // Alt with Enter and with Backspace, UTF-8 encoded.
  EXPECT_EQ(DecodeInput(EncodeUtf8(0x8D), true).event.scan, scan::kReturn);
  // 0xFF is 0x80 + 0x7F, the byte Backspace sends, just as 0x8D is 0x80 + 0x0D for Enter.
  EXPECT_EQ(DecodeInput(EncodeUtf8(0xFF), true).event.scan, scan::kBackspace);
  EXPECT_TRUE(DecodeInput(EncodeUtf8(0xFF), true).event.alt);
}

// U+00E6 may be Alt+f or a letter in pasted text, and its neighbours decide. The decoder looks at
// the bytes that follow, though it does not use them up, and learns from after_text what came
// before.
TEST(InputDecoder, LatinOneCharacterAmongTextIsNoAltKey) {
  const std::string ae = EncodeUtf8(0xE6);  // Alt + f in xterm
  // Typed again at once (a key repeat), or followed by a cursor key: alone.
  EXPECT_TRUE(DecodeInput(ae + ae, false).event.alt);
  EXPECT_TRUE(DecodeInput(ae + "\x1b[A", false).event.alt);
  // Right after a letter, or with text after it: part of a paste, dropped.
  Decoded d = DecodeInput(ae + "x", false);
  EXPECT_EQ(d.event.kind, Kind::kNone);
  // The dropped character still counts as used, so the next call starts at the x.
  EXPECT_EQ(d.used, 2u);
  // Text taken by earlier calls is no longer in the bytes, so the caller has to report it; without
  // after_text the same two bytes are Alt+f.
  EXPECT_EQ(DecodeInput(ae, true, {.after_text = true}).event.kind, Kind::kNone);
  // The yen sign stays the yen key, whatever the terminal.
  for (bool latin1_is_alt : {false, true}) {
    // 0xA5 is also 0x80 + '%', so the rule for Latin-1 characters would make it Alt+%. It gives a
    // backslash instead, whose code 0x5C is the yen sign in Japanese character sets.
    d = DecodeInput(EncodeUtf8(0xA5), true, {.latin1_is_alt = latin1_is_alt});
    EXPECT_EQ(d.event.code, '\\');
    EXPECT_FALSE(d.event.alt);
  }
  EXPECT_TRUE(IsPrintable(DecodeInput("a", true).event));
  EXPECT_FALSE(IsPrintable(DecodeInput("\x1b[A", true).event));
}

TEST(InputDecoder, LoneEscWaitsOnlyUntilTheDelayIsOver) {
  // Esc is both a key and the start of the escape sequences, and the byte itself does not tell
  // which. False means the rest may still come; true settles it as the key.
  EXPECT_EQ(DecodeInput("\x1b", false).result, DecodeResult::kNeedMore);
  Decoded d = DecodeInput("\x1b", true);
  ASSERT_EQ(d.result, DecodeResult::kAccepted);
  EXPECT_EQ(d.event.scan, scan::kEsc);
  EXPECT_EQ(d.event.code, 0x1B);
  // Esc Esc: the first is the Esc key; the second starts afresh.
  d = DecodeInput("\x1b\x1b[A", false);
  // With one byte used, the following call finds \x1b[A whole and can give cursor up.
  EXPECT_EQ(d.used, 1u);
  EXPECT_EQ(d.event.code, 0x1B);
  // Cut sequences wait; complete ones do not.
  for (const char* s : {"\x1b[", "\x1b[1;5", "\x1bO", "\x1b[<0;10", "\x1b[M !", "\xe6", "\xe6\x97"})
    EXPECT_EQ(DecodeInput(s, false).result, DecodeResult::kNeedMore) << s;
  // Esc [ alone after the delay is Alt + [.
  d = DecodeInput("\x1b[", true);
  // The Esc then counts as an Alt prefix, as in Esc f, and '[' is the key.
  EXPECT_EQ(d.event.code, '[');
  EXPECT_TRUE(d.event.alt);
}

// 20~ and 21~ are F9 and F10. These sequences report no release, so they give a tap rather than
// the separate down and up that the kitty protocol allows.
TEST(InputDecoder, FunctionKeysNineAndTenAreGrph) {
  for (const char* s : {"\x1b[20~", "\x1b[21~", "\x1b[21;2~"}) {
    Decoded d = DecodeInput(s, false);
    EXPECT_EQ(d.event.kind, Kind::kGrphTap) << s;
  }
}

TEST(InputDecoder, KittyModifierKeysAndReplies) {
  // In a kitty report the number after the modifiers and a colon is 1 for press, 2 for repeat and
  // 3 for release; without it the key was pressed. 57443 and 57449 are the left and right Alt
  // keys, 57441 the left Shift. A repeat must not press GRPH again, nor a release type its key a
  // second time. A cursor position on row 1 looks like F3 with modifiers, so 1;5R is taken as the
  // key while 12;40R can only be a position.
  struct Case {
    std::string bytes;
    Kind kind;
  } cases[] = {
      {"\x1b[57443;3u", Kind::kGrphDown},
      {"\x1b[57443;1:3u", Kind::kGrphUp},
      {"\x1b[57449;3:1u", Kind::kGrphDown},
      {"\x1b[57449;1:3u", Kind::kGrphUp},
      {"\x1b[57443;3:2u", Kind::kNone},
      {"\x1b[97;1:3u", Kind::kNone},
      {"\x1b[1;1:3A", Kind::kNone},
      {"\x1b[57441;2u", Kind::kShiftKey},
      {"\x1b[?15u", Kind::kKittyReply},
      {"\x1b[?62;22c", Kind::kDeviceReply},
      {"\x1b[99X", Kind::kNone},
      {"\x1b[>1;2c", Kind::kAnswer},
      {"\x1b[12;40R", Kind::kAnswer},  // cursor position
      {"\x1b[1;5R", Kind::kKey},       // but Ctrl+F3
      {"\x1b[?2004;1$y", Kind::kAnswer},
      {"\x1b[4;2$y", Kind::kAnswer},
      {"\x1b[200~", Kind::kPasteStart},
      {"\x1b[201~", Kind::kPasteEnd},
  };
  for (const Case& c : cases) {
    Decoded d = DecodeInput(c.bytes, false);
    EXPECT_EQ(d.result, DecodeResult::kAccepted) << c.bytes.substr(1);
    // Sequences that give no event must be used up whole too: if only part of \x1b[99X were taken,
    // the rest would arrive as typed characters.
    EXPECT_EQ(d.used, c.bytes.size()) << c.bytes.substr(1);
    EXPECT_EQ(d.event.kind, c.kind) << c.bytes.substr(1);
  }
  // Shift has one kind for both directions, unlike GRPH, so a release shows only in down being
  // false.
  Decoded shift = DecodeInput("\x1b[57441;1:3u", false);
  EXPECT_EQ(shift.event.bits, KeyboardBios::kShift);
  EXPECT_FALSE(shift.event.down);
}

// Inside a bracketed paste: characters only, until the end marker.
TEST(InputDecoder, PastedBytesAreCharactersOnly) {
  // Nothing pasted may act as a key. A carriage return gives no event, and an Esc that does not
  // begin the end marker is dropped by itself, leaving the [A after it to be read as plain
  // characters.
  DecodeOptions paste;
  paste.in_paste = true;
  struct Case {
    std::string bytes;
    // Passed as the second argument. \x1b[20 may still grow into the end marker \x1b[201~, so it
    // waits while this is false; once true, its Esc alone is dropped.
    bool final;
    DecodeResult result;
    // 0 goes with kNeedMore: the bytes stay where they are until the rest has come.
    size_t used;
    Kind kind;
    std::string text;
  } cases[] = {
      {"a\r", false, DecodeResult::kAccepted, 1, Kind::kPaste, "a"},
      {"\r", false, DecodeResult::kAccepted, 1, Kind::kNone, ""},
      {"\x1b[A", false, DecodeResult::kAccepted, 1, Kind::kNone, ""},
      {"\x1bx", false, DecodeResult::kAccepted, 1, Kind::kNone, ""},
      {"\x1b[201~q", false, DecodeResult::kAccepted, 6, Kind::kPasteEnd, ""},
      {"\x1b[20", false, DecodeResult::kNeedMore, 0, Kind::kNone, ""},
      {"\x1b[20", true, DecodeResult::kAccepted, 1, Kind::kNone, ""},
      {"\xE6\x97\xA5", false, DecodeResult::kAccepted, 3, Kind::kPaste, Sjis("日")},
      {"\xE6\x97", false, DecodeResult::kNeedMore, 0, Kind::kNone, ""},
      {"\xC3\xA6", false, DecodeResult::kAccepted, 2, Kind::kNone, ""},  // no Alt key here
      {"\xC2\xA5", false, DecodeResult::kAccepted, 2, Kind::kPaste, "\\"},
      {"\xFF", false, DecodeResult::kAccepted, 1, Kind::kNone, ""},
  };
  for (const Case& c : cases) {
    Decoded d = DecodeInput(c.bytes, c.final, paste);
    EXPECT_EQ(d.result, c.result) << testing::PrintToString(c.bytes);
    EXPECT_EQ(d.used, c.used) << testing::PrintToString(c.bytes);
    EXPECT_EQ(d.event.kind, c.kind) << testing::PrintToString(c.bytes);
    EXPECT_EQ(d.event.text, c.text) << testing::PrintToString(c.bytes);
  }
}

// A line read in line mode, with answers of the terminal that came late.
TEST(InputDecoder, TerminalAnswersAreTakenOutOfALine) {
  EXPECT_EQ(WithoutTerminalAnswers("\x1b[?62;22c1"), "1");
  EXPECT_EQ(WithoutTerminalAnswers("a\x1b[?15u\x1b[>41;350;0cb\x1b[3;7Rc"), "abc");
  // A cursor key and a lone Esc are not answers of the terminal, so they stay in the line.
  EXPECT_EQ(WithoutTerminalAnswers("x\x1b[Ay\x1b"), "x\x1b[Ay\x1b");
}

TEST(InputDecoder, InputMethodTextBecomesShiftJis) {
  struct Case {
    std::string utf8, sjis;
  } cases[] = {
      {"日", "\x93\xfa"}, {"本", "\x96\x7b"}, {"ア", "\x83\x41"}, {"ｱ", "\xb1"},
      {"①", "\x87\x40"},  {"〜", "\x81\x60"}, {"ー", "\x81\x5b"},
  };
  for (const Case& c : cases) {
    // The x behind the character must not matter: unlike a Latin-1 letter, which is dropped when
    // text follows it, these have no second reading as an Alt key.
    Decoded d = DecodeInput(c.utf8 + "x", false);
    ASSERT_EQ(d.result, DecodeResult::kAccepted) << c.utf8;
    EXPECT_EQ(d.used, c.utf8.size());
    EXPECT_EQ(d.event.kind, Kind::kText);
    EXPECT_EQ(d.event.text, c.sjis) << c.utf8;
  }
  // A character without a Shift-JIS form is dropped, not turned into "?".
  EXPECT_EQ(DecodeInput("\xf0\x9f\x98\x80", false).event.kind, Kind::kNone);
  // A meta byte followed by a non-continuation byte is Alt + key.
  Decoded d = DecodeInput("\xe6z", false);
  // 0xE6 could begin a longer character, but z is no continuation byte (0x80 to 0xBF), so there is
  // nothing to wait for even with false. Taking 0x80 off leaves 0x66, 'f', and the z is left for
  // the next call.
  EXPECT_TRUE(d.event.alt);
  EXPECT_EQ(d.used, 1u);
  // 0x80 cannot begin a UTF-8 character. It is rejected, whereas a valid character without a
  // Shift-JIS form is accepted and gives no event.
  EXPECT_EQ(DecodeInput("\x80", true).result, DecodeResult::kRejected);
}

TEST(InputDecoder, MouseReports) {
  using A = InputEvent::MouseAction;
  // The first number holds the button in its low two bits (3 for none), 4 for Shift and 32 for
  // motion: 34 is 32 + 2, a drag with button 2, and 35 is 32 + 3, motion with no button. The final
  // M or m tells press from release. The older \x1b[M form sends three bytes, each 32 too high: 64
  // is 32 + 32, motion with button 0.
  struct Case {
    std::string bytes;
    A action;
    // button is -1 when none is known. The older form sends 3 for any release and so never says
    // which button went up. col and row count from 1.
    int button, col, row;
  } cases[] = {
      {"\x1b[<0;10;5M", A::kPress, 0, 10, 5},
      {"\x1b[<0;10;5m", A::kRelease, 0, 10, 5},
      {"\x1b[<32;11;6M", A::kMotion, 0, 11, 6},
      {"\x1b[<2;80;25M", A::kPress, 2, 80, 25},
      {"\x1b[<34;3;4M", A::kMotion, 2, 3, 4},
      {"\x1b[<35;3;4M", A::kMotion, -1, 3, 4},
      {"\x1b[<4;1;1M", A::kPress, 0, 1, 1},  // shift held
      {std::string("\x1b[M") + char(32) + char(32 + 10) + char(32 + 5), A::kPress, 0, 10, 5},
      {std::string("\x1b[M") + char(35) + char(32 + 10) + char(32 + 5), A::kRelease, -1, 10, 5},
      {std::string("\x1b[M") + char(64) + char(32 + 12) + char(32 + 5), A::kMotion, 0, 12, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(1));
    Decoded d = DecodeInput(c.bytes, false);
    ASSERT_EQ(d.result, DecodeResult::kAccepted);
    EXPECT_EQ(d.used, c.bytes.size());
    ASSERT_EQ(d.event.kind, Kind::kMouse);
    EXPECT_EQ(d.event.action, c.action);
    EXPECT_EQ(d.event.button, c.button);
    EXPECT_EQ(d.event.col, c.col);
    EXPECT_EQ(d.event.row, c.row);
  }
}

// The wheel arrives in button reports with 64 added. Read by the low two bits alone, 65 would be a
// press of button 1. In the older form 'a' is 97, less 32 makes 65, one notch down.
TEST(InputDecoder, WheelNotchesAreNeverClicks) {
  struct {
    std::string bytes;
    Kind kind;
    int wheel;
  } cases[] = {
      {"\x1b[<64;5;3M", Kind::kWheel, -1}, {"\x1b[<65;5;3M", Kind::kWheel, 1},
      {"\x1b[<68;5;3M", Kind::kWheel, -1},                                     // with Shift
      {"\x1b[M`%#", Kind::kWheel, -1},                                         // X10: 96 = 32 + 64
      {"\x1b[Ma%#", Kind::kWheel, 1},      {"\x1b[<66;5;3M", Kind::kNone, 0},  // sideways
      {"\x1b[<64;5;3m", Kind::kNone, 0},                                       // no such release
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.substr(1));
    Decoded d = DecodeInput(c.bytes, false);
    ASSERT_EQ(d.result, DecodeResult::kAccepted);
    EXPECT_EQ(d.event.kind, c.kind);
    EXPECT_EQ(d.event.wheel, c.wheel);
    // Holds for the ignored reports as well, so no wheel code leaves a button number behind.
    EXPECT_EQ(d.event.button, -1);
  }
  // A notch also carries the cell under the pointer.
  Decoded d = DecodeInput("\x1b[<65;12;7M", false);
  EXPECT_EQ(d.event.col, 12);
  EXPECT_EQ(d.event.row, 7);
}

TEST(InputDecoder, OnlyTheFirstEventIsTaken) {
  Decoded d = DecodeInput("ab", false);
  EXPECT_EQ(d.used, 1u);
  d = DecodeInput("\x1b[A\x1b[B", false);
  // Cursor up takes three bytes, and the cursor down behind it is left whole for the next call.
  EXPECT_EQ(d.used, 3u);
  EXPECT_EQ(d.event.scan, scan::kUp);
}

}  // namespace
}  // namespace platform::terminal
