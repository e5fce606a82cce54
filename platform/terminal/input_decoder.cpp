/*
 * Turns the bytes at the front of a terminal's input into one event and tells the caller how many
 * bytes to drop before calling again. DecodeInput picks a path by the first byte: plain ASCII, an
 * Esc sequence, or a high byte that may be UTF-8 or Alt with a key; the caller's in_paste option
 * overrides that choice. Control sequences are split into numeric parameters first, then read as a
 * mouse report, an answer, a paste marker or a key. Nothing is kept between calls, so a sequence
 * cut short gives kNeedMore and is decoded again from its first byte once more bytes are there.
 * With final set, those same bytes are settled as they stand.
 */
#include "platform/terminal/input_decoder.h"

#include "platform/machine/machine.h"
#include "platform/text/sjis.h"

namespace platform::terminal {

namespace {

using Kind = InputEvent::Kind;

Decoded Accept(size_t used, InputEvent e) {
  return Decoded{DecodeResult::kAccepted, used, std::move(e)};
}
// An empty event of kind kNone: the bytes are consumed but nothing is delivered, unlike Reject,
// which reports that the byte has no meaning.
Decoded Ignore(size_t used) { return Accept(used, InputEvent{}); }
// Uses 0 bytes, so the caller must keep what it has and add to it.
Decoded NeedMore() { return Decoded{DecodeResult::kNeedMore, 0, {}}; }
Decoded Reject() { return Decoded{DecodeResult::kRejected, 1, {}}; }

InputEvent Key(uint8_t scan_code, uint8_t code, bool alt = false) {
  InputEvent e;
  e.kind = Kind::kKey;
  e.scan = scan_code, e.code = code, e.alt = alt;
  return e;
}

InputEvent Of(Kind k) {
  InputEvent e;
  e.kind = k;
  return e;
}

// The key of a single byte below 80h (ASCII and control characters).
InputEvent AsciiKey(unsigned char c, bool alt) {
  // CR and LF both become Return with code 0Dh, and DEL and BS both become Backspace with code
  // 08h, so the program sees one form whichever byte the terminal sends.
  switch (c) {
    case 0x0D:
    case 0x0A: return Key(scan::kReturn, 0x0D, alt);
    case 0x09: return Key(scan::kTab, 0x09, alt);
    case 0x7F:
    case 0x08: return Key(scan::kBackspace, 0x08, alt);
    case 0x1B: return Key(scan::kEsc, 0x1B, alt);
    case 0x00: return Of(Kind::kNone);
    default: break;
  }
  return Key(scan::ForAscii(c), c, alt);
}

// A function key F1-F10 by number; F9 and F10 are the GRPH key.
InputEvent FunctionKey(int n, bool shift) {
  if (n == 9 || n == 10) return Of(Kind::kGrphTap);
  if (n < 1 || n > 10) return Of(Kind::kNone);
  // The scan codes of F1 to F10 are taken as consecutive: n = 3 gives kF1 + 2. The character code
  // is 0, as for the other keys that have no character.
  return Key(static_cast<uint8_t>((shift ? scan::kShiftF1 : scan::kF1) + n - 1), 0);
}

InputEvent Text(char32_t cp) {
  if (cp == 0xA5) return AsciiKey('\\', false);  // the yen key of a Japanese keyboard
  std::string sjis = Sjis(EncodeUtf8(cp));
  // An empty result or "?" is taken to mean that the character has no Shift-JIS form. DecodeHigh
  // relies on the kNone returned here to tell a meta key from text.
  if (sjis.empty() || sjis == "?") return Of(Kind::kNone);
  InputEvent e = Of(Kind::kText);
  e.text = sjis;
  return e;
}

// Parameters of a control sequence: ';'-separated, each with ':' sub-values.
// The parameters of a control sequence, each a number (-1 where none was
// given) with its sub-parameters (after ':'). All are counted; the first few,
// more than any key or report reads, are kept (no allocation per key).
class Params {
 public:
  static constexpr size_t kKept = 4, kKeptSubs = 4;
  size_t size() const { return count_; }
  // Sub-parameters of parameter i (i < size()).
  size_t Subs(size_t i) const { return i < kKept ? subs_[i] : 1; }
  int Value(size_t i, size_t sub) const {
    return i < kKept && sub < kKeptSubs ? values_[i][sub] : -1;
  }
  // Opens the next parameter. It must run once before NextSub or Digit, as both work on index
  // count_ - 1; ParseParams does this before it reads the first character.
  void Next() { Start(count_++); }
  void NextSub() {
    if (count_ - 1 < kKept) ++subs_[count_ - 1];
  }
  void Digit(int d) {
    const size_t i = count_ - 1;
    // Digits of a parameter or sub-parameter beyond the kept ones are skipped, though the counts
    // still grow, so size() stays true for sequences with many parameters.
    if (i >= kKept || subs_[i] > kKeptSubs) return;
    int& v = values_[i][subs_[i] - 1];
    // The first digit replaces the -1 that marks "not given", so an explicit 0 differs from an
    // empty field. The cap below keeps the next step at 10,000,009 at most, well inside an int.
    v = (v < 0 ? 0 : v) * 10 + d;
    if (v > 1000000) v = 1000000;
  }

 private:
  void Start(size_t i) {
    if (i >= kKept) return;
    subs_[i] = 1;
    for (int& v : values_[i]) v = -1;
  }
  size_t count_ = 0;
  size_t subs_[kKept] = {};
  int values_[kKept][kKeptSubs] = {};
};

// For "97:65;2:3" parameter 0 holds 97 and 65, and parameter 1 holds 2 and 3. An empty string
// still gives one parameter, with the value -1. Characters other than digits and the two
// separators are passed over.
Params ParseParams(std::string_view p) {
  Params out;
  out.Next();
  for (char c : p) {
    if (c == ';') {
      out.Next();
    } else if (c == ':') {
      out.NextSub();
    } else if (c >= '0' && c <= '9') {
      out.Digit(c - '0');
    }
  }
  return out;
}

// The default stands in for a parameter that is missing, empty or past the kept ones, so "CSI A"
// and "CSI 1;1A" read alike.
int Param(const Params& p, size_t i, size_t sub, int dflt) {
  if (i >= p.size() || sub >= p.Subs(i) || p.Value(i, sub) < 0) return dflt;
  return p.Value(i, sub);
}

constexpr int kModShift = 1, kModAlt = 2, kModCtrl = 4;

// Keys of the kitty keyboard protocol ("CSI code;mods u").
InputEvent KittyKey(const Params& p) {
  int code = Param(p, 0, 0, 0);
  int shifted = Param(p, 0, 1, -1);
  // The protocol sends the modifier bits plus one: 5 means 4, which is Ctrl, and the default 1
  // means no modifiers.
  int mods = Param(p, 1, 0, 1) - 1;
  // The event type is a sub-parameter of the modifiers: 1 is a press, 2 a repeat and 3 a release.
  int type = Param(p, 1, 1, 1);
  bool release = type == 3;
  auto modifier = [&](uint8_t bits) {
    InputEvent e = Of(Kind::kShiftKey);
    e.bits = bits, e.down = !release;
    return e;
  };
  // Modifier keys come before the release test below because their releases must be delivered; for
  // other keys only presses and repeats count.
  switch (code) {
    case 57443:
    case 57449:
      // A repeat of a held Alt is dropped, so one press gives one kGrphDown.
      if (type == 2) return Of(Kind::kNone);
      return Of(release ? Kind::kGrphUp : Kind::kGrphDown);
    case 57441:
    case 57447: return modifier(KeyboardBios::kShift);
    case 57442:
    case 57448: return modifier(KeyboardBios::kCtrl);
    default: break;
  }
  if (release || (code >= 57344 && code <= 57398) || (code >= 57427 && code <= 63743))
    return Of(Kind::kNone);
  bool alt = mods & kModAlt, shift = mods & kModShift, ctrl = mods & kModCtrl;
  static const char kKeypad[] = "0123456789./*-+\r=";
  // A keypad code is replaced by its ASCII character and then goes on through the tests below like
  // a typed key: 57401 becomes '2', and 57413 becomes '+'.
  if (code >= 57399 && code <= 57415) code = static_cast<unsigned char>(kKeypad[code - 57399]);
  static const uint8_t kKeypadMoves[] = {scan::kLeft,     scan::kRight,  scan::kUp,   scan::kDown,
                                         scan::kRollDown, scan::kRollUp, scan::kHome, scan::kHelp,
                                         scan::kIns,      scan::kDel};
  if (code >= 57417 && code <= 57426) return Key(kKeypadMoves[code - 57417], 0);
  // Shift+Tab has the scan code of Tab but character code 0, which tells it from a plain Tab with
  // 09h. CsiKey gives the same key for "CSI Z".
  if (code == 9 && shift) return Key(scan::kTab, 0);
  if (code < 0x20 || code == 0x7F) return AsciiKey(static_cast<unsigned char>(code), alt);
  if (code < 0x7F) {
    int c = code;
    // The terminal's own shifted character wins, since it knows the keyboard layout: "49:33" with
    // Shift gives '!'. Without it only the letters a to z can be raised, 97 to 65; other
    // characters stay as they are.
    if (shift) c = shifted > 0 ? shifted : (c >= 'a' && c <= 'z' ? c - 32 : c);
    if (ctrl && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
      // Ctrl with a letter gives the control code while keeping the letter's scan code: 'C' (43h)
      // becomes 'c' (63h), and 63h & 1Fh is 03h. Ctrl with another character has no effect here.
      unsigned char letter = static_cast<unsigned char>(c | 0x20);
      return Key(scan::ForAscii(letter), static_cast<uint8_t>(letter & 0x1F), alt);
    }
    if (c < 0x7F) return AsciiKey(static_cast<unsigned char>(c), alt);
    return Text(static_cast<char32_t>(c));
  }
  return Text(static_cast<char32_t>(shift && shifted > 0 ? shifted : code));
}

// "CSI ... final" without a private prefix: cursor, editing and function keys.
InputEvent CsiKey(const Params& p, char final) {
  if (final == 'u') return KittyKey(p);
  // The same "bits plus one" form as in KittyKey: in "CSI 1;5H" the 5 gives Ctrl, so Home becomes
  // kCtrlHome.
  int mods = Param(p, 1, 0, 1) - 1;
  if (Param(p, 1, 1, 1) == 3) return Of(Kind::kNone);  // a release (kitty)
  bool shift = mods & kModShift, ctrl = mods & kModCtrl;
  switch (final) {
    case 'A': return Key(scan::kUp, 0);
    case 'B': return Key(scan::kDown, 0);
    case 'C': return Key(scan::kRight, 0);
    case 'D': return Key(scan::kLeft, 0);
    case 'H': return Key(ctrl ? scan::kCtrlHome : scan::kHome, 0);
    case 'F': return Key(ctrl ? scan::kCtrlEnd : scan::kHelp, 0);
    case 'P': return FunctionKey(1, shift);
    case 'Q': return FunctionKey(2, shift);
    case 'R': return FunctionKey(3, shift);
    case 'S': return FunctionKey(4, shift);
    case 'Z': return Key(scan::kTab, 0);
    case '~':
    case '^':  // rxvt: CTRL held
    case '$':  // rxvt: SHIFT held
      break;
    default: return Of(Kind::kNone);
  }
  // rxvt tells the modifier by the final byte instead of a parameter, so it is added to the flags
  // before the number is looked up.
  if (final == '^') ctrl = true;
  if (final == '$') shift = true;
  int n = Param(p, 0, 0, 0);
  switch (n) {
    case 1:
    case 7: return Key(ctrl ? scan::kCtrlHome : scan::kHome, 0);
    case 4:
    case 8: return Key(ctrl ? scan::kCtrlEnd : scan::kHelp, 0);
    case 2: return Key(scan::kIns, 0);
    case 3: return Key(scan::kDel, 0);
    case 5: return Key(scan::kRollDown, 0);  // Page Up
    case 6: return Key(scan::kRollUp, 0);    // Page Down
    default: break;
  }
  // The numbers skip 16, hence two offsets: 15 is F5 (15 - 10) and 17 is F6 (17 - 11). 20 and 21
  // become F9 and F10, which FunctionKey turns into a GRPH tap.
  if (n >= 11 && n <= 15) return FunctionKey(n - 10, shift);
  if (n >= 17 && n <= 21) return FunctionKey(n - 11, shift);
  return Of(Kind::kNone);
}

// The low two bits of b name the button, 32 marks motion and 64 the wheel. So 0 is a left press,
// 32 a drag with the left button, 35 motion with no button, and 65 a wheel notch down.
InputEvent Mouse(int b, int x, int y, bool sgr_release) {
  InputEvent e = Of(Kind::kMouse);
  e.col = x, e.row = y;
  if (b & 64) {  // the wheel: never a button; 66 and 67 (sideways) mean nothing here
    if ((b & 32) || (b & 3) > 1 || sgr_release) return Of(Kind::kNone);
    e.kind = Kind::kWheel;
    e.wheel = (b & 3) == 0 ? -1 : 1;
    return e;
  }
  int button = b & 3;
  if (b & 32) {
    e.action = InputEvent::MouseAction::kMotion;
    e.button = button == 3 ? -1 : button;
  } else if (sgr_release || button == 3) {
    e.action = InputEvent::MouseAction::kRelease;
    e.button = button == 3 ? -1 : button;
  } else {
    e.action = InputEvent::MouseAction::kPress;
    e.button = button;
  }
  return e;
}

Decoded DecodeCsi(std::string_view s, bool final) {
  // s starts with ESC [.
  if (s.size() >= 3 && s[2] == 'M') {  // X10 mouse: three raw bytes follow
    // A report cut short is dropped whole once final is set, so that its raw bytes are not taken
    // for typed keys.
    if (s.size() < 6) return final ? Ignore(s.size()) : NeedMore();
    // X10 sends each value with 32 added, to keep it out of the control characters: a byte of 21h
    // is column 1.
    auto v = [&](size_t i) { return static_cast<unsigned char>(s[i]) - 32; };
    return Accept(6, Mouse(v(3), v(4), v(5), false));
  }
  size_t i = 2;
  char prefix = 0;
  // The private prefix is kept apart from the parameters, because the same final byte means
  // different things with it: "CSI ? ... u" is a reply, "CSI ... u" a key.
  if (i < s.size() && (s[i] == '<' || s[i] == '?' || s[i] == '>' || s[i] == '=')) prefix = s[i++];
  size_t params_start = i;
  while (i < s.size() && static_cast<unsigned char>(s[i]) >= 0x20 &&
         static_cast<unsigned char>(s[i]) <= 0x3F)
    ++i;
  if (i >= s.size()) {
    // The limit of 64 bytes stops the wait for a final byte that may never come; a longer run is
    // dropped.
    if (!final && s.size() < 64) return NeedMore();
    // Only Esc and '[' came, and no more is expected: this was Alt+[ and not the start of a
    // sequence.
    if (s.size() == 2) return Accept(2, Key(scan::ForAscii('['), '[', true));
    return Ignore(s.size());
  }
  unsigned char fb = static_cast<unsigned char>(s[i]);
  // The offending byte is not counted as used, so it is decoded afresh; it may be the Esc of the
  // next sequence.
  if (fb < 0x40 || fb > 0x7E) return Ignore(i);  // broken sequence: drop what came so far
  Params p = ParseParams(s.substr(params_start, i - params_start));
  size_t used = i + 1;
  char f = static_cast<char>(fb);
  if (prefix == '<') {
    if (f != 'M' && f != 'm') return Ignore(used);
    return Accept(used, Mouse(Param(p, 0, 0, 0), Param(p, 1, 0, 1), Param(p, 2, 0, 1), f == 'm'));
  }
  if (prefix == '?') {
    if (f == 'u') return Accept(used, Of(Kind::kKittyReply));
    if (f == 'c') return Accept(used, Of(Kind::kDeviceReply));
    if (f == 'y' || f == 'R') return Accept(used, Of(Kind::kAnswer));  // mode, cursor
    return Ignore(used);
  }
  if (prefix == '>' && f == 'c') return Accept(used, Of(Kind::kAnswer));
  if (prefix) return Ignore(used);
  // A cursor position report; F3 with modifiers is "CSI 1 ; mods R".
  if (f == 'R' && p.size() == 2 && Param(p, 0, 0, 1) != 1) return Accept(used, Of(Kind::kAnswer));
  // The '$' just before the final 'y' is what marks a mode report, so the byte itself is checked;
  // ParseParams passes over it.
  if (f == 'y' && s.substr(i - 1, 1) == "$") return Accept(used, Of(Kind::kAnswer));
  if (f == '~' && p.size() == 1 && (Param(p, 0, 0, 0) == 200 || Param(p, 0, 0, 0) == 201))
    return Accept(used, Of(Param(p, 0, 0, 0) == 200 ? Kind::kPasteStart : Kind::kPasteEnd));
  return Accept(used, CsiKey(p, f));
}

Decoded DecodeSs3(std::string_view s, bool final) {
  // Esc and 'O' with nothing after them can be Alt+O or the start of a cursor or function key;
  // only final decides for Alt+O.
  if (s.size() < 3) return final ? Accept(2, Key(scan::ForAscii('O'), 'O', true)) : NeedMore();
  switch (s[2]) {
    case 'A': return Accept(3, Key(scan::kUp, 0));
    case 'B': return Accept(3, Key(scan::kDown, 0));
    case 'C': return Accept(3, Key(scan::kRight, 0));
    case 'D': return Accept(3, Key(scan::kLeft, 0));
    case 'H': return Accept(3, Key(scan::kHome, 0));
    case 'F': return Accept(3, Key(scan::kHelp, 0));
    case 'P': return Accept(3, FunctionKey(1, false));
    case 'Q': return Accept(3, FunctionKey(2, false));
    case 'R': return Accept(3, FunctionKey(3, false));
    case 'S': return Accept(3, FunctionKey(4, false));
    case 'M': return Accept(3, Key(scan::kReturn, 0x0D));  // keypad Enter
    default: return Ignore(3);
  }
}

Decoded DecodeEscape(std::string_view s, bool final) {
  if (s.size() == 1) return final ? Accept(1, AsciiKey(0x1B, false)) : NeedMore();
  unsigned char c = static_cast<unsigned char>(s[1]);
  if (c == '[') return DecodeCsi(s, final);
  if (c == 'O') return DecodeSs3(s, final);
  // Only the first Esc is used up; the byte after it starts the next event. Esc Esc [ A is thus
  // the Esc key followed by Up.
  if (c == 0x1B || c >= 0x80) return Accept(1, AsciiKey(0x1B, false));
  return Accept(2, AsciiKey(c, true));  // Esc prefix: Alt + key
}

// The key of an 8-bit meta byte, raw or UTF-8 encoded: Alt + the byte below.
Decoded Meta(size_t used, unsigned char byte) {
  unsigned char low = byte & 0x7F;
  // 80h would be Alt with NUL, which is no key. The raw byte is rejected, while the UTF-8 form is
  // ignored because Reject can skip only one byte.
  if (low == 0) return used == 1 ? Reject() : Ignore(used);
  return Accept(used, AsciiKey(low, true));
}

// Whether the bytes after a Latin-1 character leave it alone: nothing more,
// another key sequence, or another such character (a key repeat).
bool AloneAfter(std::string_view rest) {
  if (rest.empty() || rest[0] == '\x1b') return true;
  unsigned char b = static_cast<unsigned char>(rest[0]);
  // C2h and C3h are the lead bytes of U+0080 to U+00FF in UTF-8.
  return b == 0xC2 || b == 0xC3;
}

// A byte of 80h or more: UTF-8 text, or an 8-bit meta byte (Alt + key) raw or
// as a UTF-8 character.
Decoded DecodeHigh(std::string_view s, bool final, DecodeOptions options) {
  unsigned char b = static_cast<unsigned char>(s[0]);
  Utf8Char u = DecodeUtf8(s);
  switch (u.status) {
    case Utf8Char::kValid: break;
    case Utf8Char::kShort: return final ? Meta(1, b) : NeedMore();
    case Utf8Char::kInvalid: return Meta(1, b);
    case Utf8Char::kIllFormed: return Ignore(u.size);
  }
  // Converted before the test below, since the result decides it: a character without a Shift-JIS
  // form is taken as a meta key even when latin1_is_alt is off. U+00E6 alone is then Alt+f, as E6h
  // & 7Fh is 66h.
  InputEvent text = Text(u.cp);
  // The yen sign is the yen key wherever it comes from.
  if (u.cp >= 0x80 && u.cp <= 0xFF && u.cp != 0xA5 && !options.after_text &&
      AloneAfter(s.substr(u.size)) && (text.kind == Kind::kNone || options.latin1_is_alt))
    return Meta(u.size, static_cast<unsigned char>(u.cp));
  return Accept(u.size, std::move(text));
}

constexpr std::string_view kPasteEndMarker = "\x1b[201~";

// Inside a bracketed paste: characters, and the end.
Decoded DecodePasted(std::string_view s, bool final) {
  unsigned char b = static_cast<unsigned char>(s[0]);
  if (b == 0x1B) {
    if (s.substr(0, kPasteEndMarker.size()) == kPasteEndMarker)
      return Accept(kPasteEndMarker.size(), Of(Kind::kPasteEnd));
    // The end marker may be split between two reads. Waiting on a partial match keeps its Esc from
    // being dropped, which would leave the paste open.
    if (!final && s.size() < kPasteEndMarker.size() && kPasteEndMarker.substr(0, s.size()) == s)
      return NeedMore();
    return Ignore(1);
  }
  // Control characters inside a paste are dropped, line ends and tabs among them, so pasted text
  // cannot press Return.
  if (b < 0x20 || b == 0x7F) return Ignore(1);
  if (b < 0x80) {
    InputEvent e = Of(Kind::kPaste);
    e.text = std::string(1, static_cast<char>(b));
    return Accept(1, std::move(e));
  }
  Utf8Char u = DecodeUtf8(s);
  if (u.status == Utf8Char::kShort && !final) return NeedMore();
  if (u.status != Utf8Char::kValid) return Ignore(u.status == Utf8Char::kIllFormed ? u.size : 1);
  InputEvent e = Text(u.cp);
  // Text returns the yen sign as a key rather than as text, so it has to be turned back into a
  // pasted character here.
  if (e.kind == Kind::kKey && e.code >= 0x20) {  // the yen sign: a backslash
    e = Of(Kind::kPaste);
    e.text = "\\";
  } else if (e.kind == Kind::kText) {
    e.kind = Kind::kPaste;
  } else {
    e = InputEvent{};  // no Shift-JIS form: dropped
  }
  return Accept(u.size, std::move(e));
}

}  // namespace

// Decodes at each Esc with final set, so the loop always moves on. Bytes that are not an answer
// are copied one at a time and unchanged, including an answer that was cut off at the end.
std::string WithoutTerminalAnswers(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size();) {
    if (bytes[i] == '\x1b') {
      Decoded d = DecodeInput(bytes.substr(i), true);
      Kind k = d.event.kind;
      if (d.result == DecodeResult::kAccepted &&
          (k == Kind::kDeviceReply || k == Kind::kKittyReply || k == Kind::kAnswer)) {
        i += d.used;
        continue;
      }
    }
    out += bytes[i++];
  }
  return out;
}

Decoded DecodeInput(std::string_view bytes, bool final, DecodeOptions options) {
  // Tested first, because inside a paste Esc and high bytes follow other rules. The caller sets
  // in_paste after kPasteStart and clears it after kPasteEnd, as no state is held here.
  if (options.in_paste) return DecodePasted(bytes, final);
  unsigned char b = static_cast<unsigned char>(bytes[0]);
  if (b == 0x1B) return DecodeEscape(bytes, final);
  if (b >= 0x80) return DecodeHigh(bytes, final, options);
  return Accept(1, AsciiKey(b, false));
}

bool IsPrintable(const InputEvent& e) {
  if (e.kind == Kind::kText) return true;
  // Arrow and function keys have code 0, and Return, Tab and Backspace are below 20h, so none of
  // them counts as text before a Latin-1 character.
  return e.kind == Kind::kKey && !e.alt && e.code >= 0x20 && e.code != 0x7F;
}

}  // namespace platform::terminal
