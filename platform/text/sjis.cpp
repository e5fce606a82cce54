/*
 * Converts text between Shift-JIS and UTF-8 and walks Shift-JIS strings by character. Both
 * conversions share one loop, which copies ASCII, hands other characters to the CP932 tables and
 * the UTF-8 codec, and puts a substitute where either fails. The string operations step from the
 * start by the lead-byte rule, since a trail byte can have the value of an ASCII letter or of
 * another lead. The functions share no mutable state.
 */
#include "platform/text/sjis.h"

#include <utf8proc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/text/cp932_table.h"

namespace platform {
namespace {

// Shift-JIS is CP932 as glibc's iconv has it (cp932_table.h): a character
// that cannot be converted becomes "?" (to Shift-JIS) or U+FFFD (to UTF-8),
// and the conversion goes on after it.
std::string Convert(std::string_view in, bool to_sjis) {
  // ASCII is the same in both forms (CP932 keeps 5C and 7E as ASCII).
  if (IsAscii(in)) return std::string(in);
  std::string out;
  // This is only an estimate: a half-width katakana byte becomes three UTF-8 bytes, and the string
  // then grows as needed.
  out.reserve(in.size() * (to_sjis ? 1 : 2));
  size_t i = 0;
  while (i < in.size()) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
    } else if (to_sjis) {
      Utf8Char u = DecodeUtf8(in.substr(i));
      std::string bytes = u.status == Utf8Char::kValid ? cp932::Encode(u.cp) : "";
      if (!bytes.empty()) {
        out += bytes;
        i += u.size;
        continue;
      }
      out += '?';
      // A sequence cut off by the end of the input gives one "?" for all that remains. An invalid
      // byte has size 0 and must still advance by one, or the loop would not end.
      i += u.status == Utf8Char::kShort ? in.size() - i : u.size > 0 ? u.size : 1;
    } else {
      cp932::Decoded d = cp932::DecodeAt(in, i);
      if (d.taken) {
        out += EncodeUtf8(d.cp);
        i += d.taken;
        continue;
      }
      out += "\xEF\xBF\xBD";  // U+FFFD
      // An undefined pair is skipped whole, so that its second byte is not read as a character of
      // its own.
      i += IsLeadByte(c) && in.size() - i >= 2 ? 2 : 1;
    }
  }
  return out;
}

}  // namespace

bool IsAscii(std::string_view s) {
  // Eight bytes at a time: every directory entry's name goes through here.
  uint64_t any = 0;
  size_t i = 0;
  for (uint64_t w; i + 8 <= s.size(); i += 8) {
    // The copy allows any alignment. Only the top bit of each byte matters, so the words can be
    // merged and tested once at the end, whatever the byte order.
    std::memcpy(&w, s.data() + i, 8);
    any |= w;
  }
  for (; i < s.size(); ++i) any |= static_cast<unsigned char>(s[i]);
  return !(any & 0x8080808080808080ull);
}

std::string Sjis(std::string_view utf8) { return Convert(utf8, true); }

uint16_t Cp932Code(char32_t cp) {
  const std::string bytes = cp < 0x80 ? "" : cp932::Encode(cp);
  if (bytes.empty()) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  return bytes.size() == 1
             ? lead
             : static_cast<uint16_t>(lead << 8 | static_cast<unsigned char>(bytes[1]));
}

std::string ComposedUtf8(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  utf8proc_uint8_t* composed = nullptr;
  utf8proc_ssize_t n =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                   static_cast<utf8proc_ssize_t>(utf8.size()), &composed,
                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  // A negative n is an error code, and the input is then returned unchanged. Otherwise the buffer
  // is ours to free, after the copy.
  std::string out = n >= 0 ? std::string(reinterpret_cast<char*>(composed), static_cast<size_t>(n))
                           : std::string(utf8);
  std::free(composed);
  return out;
}

std::string Utf8(std::string_view sjis) { return Convert(sjis, false); }

int CharBytePos(std::string_view s, int n) {
  size_t i = 0;
  for (int k = 1; k < n && i < s.size(); ++k)
    i += IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
  // A lead byte at the very end steps one past the string.
  if (i > s.size()) i = s.size();
  return static_cast<int>(i) + 1;
}

int CharFind(std::string_view s, std::string_view needle) {
  size_t i = 0;
  int k = 1;
  // Comparing only at character starts keeps a needle such as a backslash (5Ch) from matching a
  // trail byte. An empty needle is found at 1.
  while (i <= s.size()) {
    if (s.substr(i).starts_with(needle)) return k;
    if (i == s.size()) break;
    i += IsLeadByte(static_cast<unsigned char>(s[i])) ? 2 : 1;
    ++k;
  }
  return 0;
}

void SjisToJis(unsigned char lead, unsigned char trail, unsigned char& j1, unsigned char& j2) {
  int s1 = lead, s2 = trail;
  // Each lead covers two rows, and trails from 9Fh up belong to the second. 88h 9Fh gives row 2Fh,
  // raised to 30h, and cell 21h.
  int row = (s1 <= 0x9F ? s1 - 0x71 : s1 - 0xB1) * 2 + 1;
  if (s2 >= 0x9F) {
    ++row;
    s2 -= 0x7E;
  } else {
    s2 -= (s2 >= 0x80 ? 0x20 : 0x1F);
  }
  j1 = static_cast<unsigned char>(row);
  j2 = static_cast<unsigned char>(s2);
}

void JisToSjis(unsigned char j1, unsigned char j2, unsigned char& lead, unsigned char& trail) {
  // Rows above 5Eh jump to leads from E0h, past the single-byte katakana. 30h 21h gives back 88h
  // 9Fh.
  int s1 = (j1 + 1) / 2 + (j1 <= 0x5E ? 0x70 : 0xB0);
  int s2;
  if (j1 % 2) {
    s2 = j2 + 0x1F;
    // Trail bytes leave out 7Fh, so cell 60h becomes 80h.
    if (s2 >= 0x7F) ++s2;
  } else {
    s2 = j2 + 0x7E;
  }
  lead = static_cast<unsigned char>(s1);
  trail = static_cast<unsigned char>(s2);
}

std::string CutBytes(std::string_view s, size_t n) {
  size_t end = 0;
  while (end < s.size()) {
    size_t w = IsLeadByte(static_cast<unsigned char>(s[end])) && end + 1 < s.size() ? 2 : 1;
    if (end + w > n) break;
    end += w;
  }
  return std::string(s.substr(0, end));
}

std::string EncodeUtf8(char32_t cp) {
  std::string s;
  AppendUtf8(s, cp);
  return s;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
    return;
  }
  char b[4];
  size_t n;
  if (cp < 0x800) {
    b[0] = static_cast<char>(0xC0 | cp >> 6);
    n = 2;
  } else if (cp < 0x10000) {
    b[0] = static_cast<char>(0xE0 | cp >> 12);
    b[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    n = 3;
  } else {
    b[0] = static_cast<char>(0xF0 | cp >> 18);
    b[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    b[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    n = 4;
  }
  // The last byte has the same form for each length. U+3042 comes out as E3h 81h 82h.
  b[n - 1] = static_cast<char>(0x80 | (cp & 0x3F));
  out.append(b, n);
}

Utf8Char DecodeUtf8(std::string_view s) {
  Utf8Char u;
  if (s.empty()) return u;
  unsigned char b = static_cast<unsigned char>(s[0]);
  if (b < 0x80) return Utf8Char{Utf8Char::kValid, b, 1};
  // C0h and C1h could only begin overlong forms, and F5h and up only values past U+10FFFF.
  size_t n = b >= 0xC2 && b <= 0xDF   ? 2
             : b >= 0xE0 && b <= 0xEF ? 3
             : b >= 0xF0 && b <= 0xF4 ? 4
                                      : 0;
  if (n == 0) return u;
  char32_t cp = n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
  for (size_t i = 1; i < n; ++i) {
    // Followers are checked in order, so a wrong byte before the end makes the sequence invalid,
    // not short.
    if (i >= s.size()) return Utf8Char{Utf8Char::kShort, 0, 0};
    unsigned char t = static_cast<unsigned char>(s[i]);
    if ((t & 0xC0) != 0x80) return u;
    cp = cp << 6 | (t & 0x3F);
  }
  bool ill = (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
             (cp >= 0xD800 && cp <= 0xDFFF);
  return Utf8Char{ill ? Utf8Char::kIllFormed : Utf8Char::kValid, cp, n};
}

std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    Utf8Char u = DecodeUtf8(utf8.substr(i));
    out += u.status == Utf8Char::kValid ? u.cp : U'\uFFFD';
    // A short sequence has size 0, so it goes byte by byte: a final E3h 81h gives two U+FFFD,
    // where Convert gives one "?".
    i += u.status == Utf8Char::kValid || u.status == Utf8Char::kIllFormed ? u.size : 1;
  }
  return out;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (size_t i = 0; i < out.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(out[i]);
    if (IsLeadByte(c)) {
      // The trail byte is stepped over because it may lie in 61h-7Ah, and changing it would make
      // another character.
      ++i;
    } else if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 32);
    }
  }
  return out;
}

std::string RTrim(std::string_view s) {
  // A blank (20h) is below the trail range, so going backwards cannot split a well-formed pair.
  size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return std::string(s.substr(0, n));
}

}  // namespace platform
