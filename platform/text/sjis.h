// Shift-JIS byte strings: the double-byte rule, character-wise string
// operations, the one place where UTF-8 source text becomes Shift-JIS, and the
// UTF-8 codec the terminal side and the glyph table share.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A byte 81h-9Fh or E0h-FFh starts a two-byte character.
constexpr bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; }

// A byte that may follow a lead byte in a well-formed character.
constexpr bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Shift-JIS text for a UTF-8 literal of the sources ("終 了", "ﾌｧｲﾙ").
// Characters without a code page 932 form become "?".
std::string Sjis(std::string_view utf8);

// The code page 932 form of a code point of 80h or more, as iconv writes it:
// lead << 8 | trail, a single byte, or 0 when code page 932 has none.
uint16_t Cp932Code(char32_t cp);

// UTF-8 text composed (NFC: か and a sound mark as が), as systems that write
// decomposed names (macOS) mean it; bytes that are not UTF-8 stay as they are.
std::string ComposedUtf8(std::string_view utf8);

// UTF-8 for Shift-JIS bytes, for messages and test output only; the PC-9801's
// own rows and single-byte graphic codes are drawn by the screen glyph table.
std::string Utf8(std::string_view sjis);

// Character-wise positions: a two-byte character counts as one character; a
// lead byte at the very end counts as one.
// 1-based byte position of the n-th character; length + 1 past the end.
int CharBytePos(std::string_view s, int n);
// 1-based character position of the first occurrence of needle, 0 if none.
int CharFind(std::string_view s, std::string_view needle);
// Shift-JIS pair to JIS X 0208 row/cell bytes (21h-7Eh for valid codes).
void SjisToJis(unsigned char lead, unsigned char trail, unsigned char& j1, unsigned char& j2);
void JisToSjis(unsigned char j1, unsigned char j2, unsigned char& lead, unsigned char& trail);

// The first bytes of s, at most n, without splitting a two-byte character: one
// that the limit would cut is left out whole. A lead byte at the very end of s
// counts as one byte.
std::string CutBytes(std::string_view s, size_t n);

// UTF-8 for one code point.
std::string EncodeUtf8(char32_t cp);
// The same, appended to out.
void AppendUtf8(std::string& out, char32_t cp);

// One character decoded from the start of a UTF-8 byte string.
struct Utf8Char {
  enum Status {
    kValid,      // cp holds the character, size its bytes
    kShort,      // a well-begun character that needs more bytes than s holds
    kInvalid,    // the first byte starts no character, or a follower is wrong
    kIllFormed,  // size bytes of proper form for no character: an overlong
                 // form, a surrogate or a value past U+10FFFF
  };
  Status status = kInvalid;
  char32_t cp = 0;
  size_t size = 0;
};
Utf8Char DecodeUtf8(std::string_view s);

// The code points of a UTF-8 string; what is not a character gives U+FFFD
// (one byte at a time, an ill-formed sequence as a whole).
std::u32string CodePoints(std::string_view utf8);

// Whether every byte is ASCII (the same bytes in Shift-JIS and UTF-8).
bool IsAscii(std::string_view s);
// Upper-case ASCII letters only, leaving two-byte characters whole.
std::string UpperAscii(std::string_view s);
// The text without trailing blanks (spaces only, as RTRIM$).
std::string RTrim(std::string_view s);

}  // namespace platform
