/*
 * Runs each byte through a state machine that appends complete pieces to the caller's string and
 * holds or drops the rest. Plain text goes through Ground, with Utf8 gathering the longer
 * characters. An ESC leads to Escape, which emits a short sequence itself, hands a control
 * sequence over to Csi and EndCsi, or enters the string states, which swallow their bytes. The
 * state, the partial sequence and the partial character live in members, so a piece may be split
 * anywhere between two calls, and the calls must come in the order of the output.
 */
#include "platform/terminal/output_filter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::terminal {

namespace {

constexpr unsigned char kEsc = 0x1B, kCan = 0x18, kSub = 0x1A, kDel = 0x7F;
constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD

// Expects a code point already checked, as the byte ranges in Ground and Utf8 ensure. U+2500 takes
// the three-byte branch and gives E2 94 80.
void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsIntermediate(unsigned char c) { return c >= 0x20 && c <= 0x2F; }
bool IsFinal(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

}  // namespace

bool AlwaysNarrow(char32_t cp) {
  return (cp >= 0x20 && cp < 0x7F) || (cp >= 0xA0 && cp < 0x300 && cp != 0xAD) ||
         (cp >= 0x2500 && cp <= 0x257F) || (cp >= 0xFF61 && cp <= 0xFF9F) || cp == 0xFFFD;
}

std::string OutputFilter::Filter(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) Byte(static_cast<unsigned char>(c), out);
  return out;
}

void OutputFilter::Byte(unsigned char c, std::string& out) {
  switch (state_) {
    case State::kGround: Ground(c, out); break;
    case State::kUtf8: Utf8(c, out); break;
    case State::kEscape: Escape(c, out); break;
    case State::kCsi: Csi(c, out); break;
    case State::kString:
      if (c == 0x07 || c == kCan || c == kSub) state_ = State::kGround;
      if (c == kEsc) state_ = State::kStringEscape;
      break;
    case State::kStringEscape:
      if (c == '\\') {
        state_ = State::kGround;
      } else {
        // Another sequence begins: the string ended before it.
        state_ = State::kEscape, seq_ = "\x1b", bad_ = false;
        // The ESC was consumed on entering this state, so seq_ starts again with it and c is read
        // as the byte after it.
        Escape(c, out);
      }
      break;
  }
}

void OutputFilter::Ground(unsigned char c, std::string& out) {
  if (c == kEsc) {
    state_ = State::kEscape, seq_ = "\x1b", bad_ = false;
  } else if (c == kCan || c == kSub) {
    // Only mean something inside a sequence.
  } else if (c < 0x80) {
    out += static_cast<char>(c);
    if (c >= 0x20 && c != kDel) last_ = Last::kNarrow;
  } else if (c >= 0xC2 && c <= 0xF4) {
    state_ = State::kUtf8;
    need_ = c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    cp_ = c & (c < 0xE0 ? 0x1F : c < 0xF0 ? 0x0F : 0x07);
    // The second byte's range excludes overlong forms, surrogates and code
    // points past U+10FFFF.
    lo_ = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
    // ED A0 would begin the surrogate U+D800 and F4 90 would reach U+110000, so these bounds make
    // Utf8 refuse the second byte.
    hi_ = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
  } else {
    Text(0xFFFD, out);
  }
}

void OutputFilter::Utf8(unsigned char c, std::string& out) {
  if (c < lo_ || c > hi_) {
    // Cut short: what came is one broken character, and c starts afresh.
    state_ = State::kGround;
    Text(0xFFFD, out);
    // E2 41 gives U+FFFD and then "A"; an ESC in place of the 41 would open a sequence.
    Ground(c, out);
    return;
  }
  cp_ = cp_ << 6 | (c & 0x3F);
  // Only the second byte has a narrowed range; later ones may be any continuation byte.
  lo_ = 0x80, hi_ = 0xBF;
  if (--need_ > 0) return;
  state_ = State::kGround;
  Text(cp_ >= 0x80 && cp_ < 0xA0 ? 0xFFFD : cp_, out);  // a C1 control is no text
}

void OutputFilter::Text(char32_t cp, std::string& out) {
  if (cp == 0xFFFD)
    out += kReplacement;
  else
    AppendUtf8(cp, out);
  // After a character not known to be narrow, EndCsi drops a repeat until a narrow one has been
  // passed on.
  last_ = AlwaysNarrow(cp) ? Last::kNarrow : Last::kOther;
}

void OutputFilter::Escape(unsigned char c, std::string& out) {
  if (c == kEsc) {
    seq_ = "\x1b", bad_ = false;  // begun again
  } else if (c == kCan || c == kSub) {
    state_ = State::kGround;
  } else if (c < 0x20) {
    out += static_cast<char>(c);  // a control acts at once
  } else if (c == kDel) {
  } else if (c >= 0x80) {
    state_ = State::kGround;  // no sequence: dropped, the byte is text
    Ground(c, out);
  } else if (IsIntermediate(c)) {
    // seq_ holds the ESC and the intermediates so far, so a size of 3 means this is a third one.
    // The sequence is still read to its final byte, or its rest would be printed as text.
    if (seq_.size() > 2) bad_ = true;
    seq_ += static_cast<char>(c);
  } else if (seq_.size() == 1 && c == '[') {
    state_ = State::kCsi;
    seq_ += '[';
  } else if (seq_.size() == 1 && (c == 'P' || c == ']' || c == 'X' || c == '^' || c == '_')) {
    state_ = State::kString;
  } else {
    state_ = State::kGround;
    // A lone ST ends nothing. After intermediates, the emulator would still
    // take the finals that open a control sequence or a string as such.
    if (bad_ || c == '\\' || (seq_.size() > 1 && std::strchr("[]PX^_", c))) return;
    if (seq_.size() == 1 && c == 'c') paste_ = false;  // a full reset
    out += seq_;
    out += static_cast<char>(c);
  }
}

void OutputFilter::Csi(unsigned char c, std::string& out) {
  if (c == kEsc) {
    state_ = State::kEscape, seq_ = "\x1b", bad_ = false;
  } else if (c == kCan || c == kSub) {
    state_ = State::kGround;
  } else if (c < 0x20) {
    // Goes out ahead of the sequence, which is still held: ESC [ 1 LF 0 m comes out as LF, then
    // ESC [ 1 0 m.
    out += static_cast<char>(c);
  } else if (c == kDel) {
  } else if (c >= 0x80) {
    state_ = State::kGround;
    Ground(c, out);
  } else {
    // A full seq_ stops growing, but bytes are still consumed up to the final one, so that the
    // tail does not appear as text. The final byte counts too: 64 bytes in all pass, 65 do not.
    if (seq_.size() < kMaxSequence)
      seq_ += static_cast<char>(c);
    else
      bad_ = true;
    if (IsFinal(c)) {
      state_ = State::kGround;
      if (!bad_) EndCsi(out);
    }
  }
}

void OutputFilter::EndCsi(std::string& out) {
  // seq_: ESC [ leader? parameters intermediates final.
  std::string_view body(seq_);
  // Csi calls this only with the final byte appended, so body still has a last character once ESC
  // [ is taken off.
  body.remove_prefix(2);
  char final = body.back();
  body.remove_suffix(1);
  char leader = 0;
  if (!body.empty() && body[0] >= 0x3C && body[0] <= 0x3F) leader = body[0], body.remove_prefix(1);
  size_t end = body.find_first_not_of("0123456789;:");
  std::string_view params = body.substr(0, end == std::string_view::npos ? body.size() : end);
  std::string_view inter = body.substr(params.size());
  // What follows the parameters must be intermediates alone; a second leader, or a digit after an
  // intermediate, ends up in inter and drops the sequence.
  if (inter.size() > 2 || !std::all_of(inter.begin(), inter.end(), [](char k) {
        return IsIntermediate(static_cast<unsigned char>(k));
      }))
    return;
  // Separators are one fewer than parameters: 15 of them pass, 16 do not.
  if (std::count_if(params.begin(), params.end(), [](char k) { return k == ';' || k == ':'; }) >=
      kMaxParams)
    return;
  // The parameters again, each number cut to its bound.
  std::string clean = "\x1b[";
  if (leader) clean += leader;
  std::vector<int> numbers;
  // i may equal the size, so that an empty last parameter is seen too: "5;" gives 5 and -1. Empty
  // ones stay empty in clean, as a default is not always the same as 0.
  for (size_t i = 0; i <= params.size();) {
    size_t j = params.find_first_of(";:", i);
    if (j == std::string_view::npos) j = params.size();
    std::string_view digits = params.substr(i, j - i);
    int v = -1;
    if (!digits.empty()) {
      v = 0;
      // Cutting at each digit keeps the value before the cut at 99999 or less, so a long run of
      // digits cannot overflow an int.
      for (char d : digits) v = std::min(v * 10 + (d - '0'), kMaxParamValue);
      clean += std::to_string(v);
    }
    numbers.push_back(v);
    if (j < params.size()) clean += params[j];
    i = j + 1;
  }
  clean += inter;
  clean += final;
  if (!leader && inter.empty() && final == 'b' && last_ != Last::kNarrow) return;
  // One sequence can switch several modes, so 2004 is looked for among all its numbers.
  if (leader == '?' && inter.empty() && (final == 'h' || final == 'l') &&
      std::find(numbers.begin(), numbers.end(), 2004) != numbers.end())
    paste_ = final == 'h';
  out += clean;
}

}  // namespace platform::terminal
