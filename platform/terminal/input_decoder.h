// Decoding the bytes a terminal sends into PC-9801 input events: keys as
// keyboard BIOS words (scan code, character code), the GRPH key, SGR and X10
// mouse reports, input-method text, bracketed paste, the kitty keyboard
// protocol, and the terminal's answers to queries. Pure:
// bytes in, one event out; no state, no I/O.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::terminal {

struct InputEvent {
  enum class Kind {
    kNone,         // consumed, nothing to deliver (unknown sequence, key release, ...)
    kKey,          // a BIOS key word; alt = struck with Alt held (GRPH + key)
    kText,         // one character from the input method, as Shift-JIS bytes
    kGrphTap,      // F10 or F9: GRPH pressed and released alone
    kGrphDown,     // Alt pressed (kitty protocol)
    kGrphUp,       // Alt released (kitty protocol)
    kShiftKey,     // SHIFT or CTRL pressed / released (kitty protocol): bits, down
    kMouse,        // button (-1 none, 0 left, 1 middle, 2 right), press/release/motion
    kWheel,        // a notch of the wheel (SGR buttons 64, 65): wheel -1 up, +1 down
    kKittyReply,   // the terminal answered the keyboard-protocol query
    kDeviceReply,  // the primary device attributes answer
    kAnswer,       // another answer of the terminal (secondary attributes, a mode
                   // or cursor position report): never input
    kPasteStart,   // bracketed paste begins (CSI 200 ~)
    kPasteEnd,     // and ends (CSI 201 ~)
    kPaste,        // one pasted character, as Shift-JIS bytes
  };
  enum class MouseAction { kPress, kRelease, kMotion };
  Kind kind = Kind::kNone;
  uint8_t scan = 0, code = 0;
  bool alt = false;
  uint8_t bits = 0;
  bool down = false;
  std::string text;
  int button = -1;
  int wheel = 0;
  MouseAction action = MouseAction::kMotion;
  int col = 1, row = 1;  // 1-based terminal cell of a mouse report
};

enum class DecodeResult {
  kNeedMore,  // the bytes are the start of a sequence: wait for more
  kAccepted,  // used bytes form the event
  kRejected,  // the first byte means nothing; skip used (= 1) bytes
};

struct Decoded {
  DecodeResult result = DecodeResult::kNeedMore;
  size_t used = 0;
  InputEvent event;
};

// What the decoder is told about the terminal and the bytes around.
struct DecodeOptions {
  // The terminal sends Alt + key as the UTF-8 form of the 8-bit meta byte
  // (xterm's and mlterm's default in a UTF-8 locale): the Latin-1 characters
  // that have a Shift-JIS form are then Alt keys too (the yen sign excepted).
  bool latin1_is_alt = false;
  // The event before these bytes, read with them, was a printable character:
  // a Latin-1 character here is text, not a meta key (a pasted "café").
  bool after_text = false;
  // The bytes are inside a bracketed paste: printable characters are kPaste,
  // controls and other sequences are dropped, until the paste's end.
  bool in_paste = false;
};

// Decodes the event at the front of bytes (which must not be empty). final
// says no more bytes came within the Esc delay: what is there is complete, so
// a lone Esc is the Esc key and Esc + letter is Alt + letter.
//
// Alt + key comes in three forms: Esc prefix ("\x1b" "f"), the raw 8-bit meta
// byte (E6h), and that byte as a UTF-8 character (C3h A6h, U+00E6). A UTF-8
// character U+0080-U+00FF that arrives alone (no printable character just
// before it in the same read, and only further key sequences or nothing after
// it) and has no Shift-JIS form is the last form: Alt + (code - 80h).
Decoded DecodeInput(std::string_view bytes, bool final, DecodeOptions options = {});

// The bytes a terminal sent with its answers to queries taken out (for a
// line read in the terminal's line mode).
std::string WithoutTerminalAnswers(std::string_view bytes);

// Whether a decoded event is a printable character (for after_text).
bool IsPrintable(const InputEvent& e);

// The kitty keyboard protocol's flags this back end asks for: disambiguate,
// report event types, alternate keys, all keys as escape codes.
constexpr int kKittyFlags = 1 | 2 | 4 | 8;

}  // namespace platform::terminal
