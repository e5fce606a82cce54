// What of an outside program's output the terminal emulator gets to see. The
// emulator (libvterm 0.1.4) crashes or hangs on some short byte strings, and
// whatever a program prints (a binary file through `head`) must leave the
// suite running. The filter tokenizes the output as a terminal's parser does
// and passes on only complete, well-formed pieces:
//   - text as valid UTF-8; a broken or truncated sequence, a stray byte and a
//     C1 control become U+FFFD;
//   - C0 controls, also inside a sequence (they act at once, as in xterm);
//   - escape sequences with at most two intermediates;
//   - control sequences with at most one leading private marker, parameters
//     of digits, ';' and ':' only, at most 16 of them, each at most 9999 (a
//     larger one is cut to 9999), at most two intermediates and a bounded
//     length; anything else is dropped whole;
//   - "repeat the last character" (CSI b) only after a character known to
//     take one cell (the emulator loops for ever after none or one of no
//     width, and writes past the row after a wide one).
// Strings (DCS, OSC, SOS, PM, APC) are dropped whole: none of them changes
// the emulated screen, and the emulator mishandles some of them (DECRQSS,
// an ESC inside an OSC). A string ends with ST, BEL, CAN or SUB, or with an
// ESC that starts another sequence. A piece split over two writes is held
// until it is complete. Pure: bytes in, bytes out.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::terminal {

// Characters every width table gives one cell: printable ASCII, Latin
// letters and signs (the soft hyphen and the combining marks excepted), box
// drawing, half-width katakana, U+FFFD.
bool AlwaysNarrow(char32_t cp);

class OutputFilter {
 public:
  // Longest control sequence passed on; a longer one is dropped.
  static constexpr size_t kMaxSequence = 64;
  static constexpr int kMaxParams = 16;
  static constexpr int kMaxParamValue = 9999;

  // What of bytes may go to the emulator now; an incomplete piece at the end
  // is kept for the next call.
  std::string Filter(std::string_view bytes);
  // The program has bracketed paste on (CSI ? 2004 h, until CSI ? 2004 l or a
  // reset).
  bool BracketedPaste() const { return paste_; }

 private:
  enum class State { kGround, kUtf8, kEscape, kCsi, kString, kStringEscape };
  // The last character passed on, for CSI b.
  enum class Last { kNone, kNarrow, kOther };
  void Byte(unsigned char c, std::string& out);
  void Ground(unsigned char c, std::string& out);
  void Utf8(unsigned char c, std::string& out);
  void Escape(unsigned char c, std::string& out);
  void Csi(unsigned char c, std::string& out);
  // A complete control sequence (seq_ ends with its final byte).
  void EndCsi(std::string& out);
  void Text(char32_t cp, std::string& out);

  State state_ = State::kGround;
  std::string seq_;                      // the escape or control sequence so far
  bool bad_ = false;                     // it is malformed or too long: dropped at its end
  char32_t cp_ = 0;                      // the UTF-8 character so far
  int need_ = 0;                         // its continuation bytes still to come
  unsigned char lo_ = 0x80, hi_ = 0xBF;  // the range of the next one
  Last last_ = Last::kNone;
  bool paste_ = false;
};

}  // namespace platform::terminal
