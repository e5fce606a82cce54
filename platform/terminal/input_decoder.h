// Decoding the bytes a terminal sends into PC-9801 input events: keys as
// keyboard BIOS words (scan code, character code), the GRPH key, SGR and X10
// mouse reports, input-method text, and the kitty keyboard protocol. Pure:
// bytes in, one event out; no state, no I/O.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::terminal {

struct InputEvent {
  enum class Kind {
    kNone,        // consumed, nothing to deliver (unknown sequence, key release, ...)
    kKey,         // a BIOS key word; alt = struck with Alt held (GRPH + key)
    kText,        // one character from the input method, as Shift-JIS bytes
    kGrphTap,     // F10 or F9: GRPH pressed and released alone
    kGrphDown,    // Alt pressed (kitty protocol)
    kGrphUp,      // Alt released (kitty protocol)
    kShiftKey,    // SHIFT or CTRL pressed / released (kitty protocol): bits, down
    kMouse,       // button (-1 none, 0 left, 1 middle, 2 right), press/release/motion
    kKittyReply,  // the terminal answered the keyboard-protocol query
    kDeviceReply, // the primary device attributes answer
  };
  enum class MouseAction { kPress, kRelease, kMotion };
  Kind kind = Kind::kNone;
  uint8_t scan = 0, code = 0;
  bool alt = false;
  uint8_t bits = 0;
  bool down = false;
  std::string text;
  int button = -1;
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

// Decodes the event at the front of bytes (which must not be empty). final
// says no more bytes came within the Esc delay: what is there is complete, so
// a lone Esc is the Esc key and Esc + letter is Alt + letter.
Decoded DecodeInput(std::string_view bytes, bool final);

// The kitty keyboard protocol's flags this back end asks for: disambiguate,
// report event types, alternate keys, all keys as escape codes.
constexpr int kKittyFlags = 1 | 2 | 4 | 8;

}  // namespace platform::terminal
