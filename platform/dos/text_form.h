// Host text files in the forms today's systems write them, for programs that
// read Shift-JIS (code page 932): which form a file is in, and the conversion
// of UTF-8 or EUC-JP bytes into their code page 932 form.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class TextForm {
  kAsIs,  // Shift-JIS, ASCII, binary, or a form we do not convert: bytes as they are
  kUtf8,
  kEucJp,
};

// The form VELK_TEXT_ENCODING forces ("sjis", "utf-8", "euc-jp", any case;
// "utf8", "eucjp" too); nothing for "auto", unset or anything else.
std::optional<TextForm> ForcedTextForm(const char* setting);
// What is wrong with a VELK_TEXT_ENCODING value that names no form (files are
// then read as with auto); "" for a known one or none.
std::string TextEncodingSettingError(const char* setting);

struct DetectedForm {
  TextForm form = TextForm::kAsIs;
  size_t bom = 0;  // bytes of a UTF-8 byte-order mark at the start, skipped
};
// The form of a file from its first bytes: a byte-order mark; else text that
// is well-formed UTF-8 but for a few bad bytes counts as UTF-8 unless the
// charset detector calls it Shift-JIS; EUC-JP is what the detector names so
// when the bytes hold well in that form, and (short samples fool the
// detector) bytes wholly well-formed in EUC-JP that are not so in Shift-JIS
// or read more like Japanese text in EUC-JP.
DetectedForm DetectTextForm(std::string_view first_bytes);
// The bytes of text a form is told from.
inline constexpr size_t kFormSample = 4096;
// How many of first_bytes DetectTextForm looks at: its answer for them is its
// answer for that many.
size_t FormSampleEnd(std::string_view first_bytes);
// One past the run of ASCII bytes that starts at from.
size_t AsciiEnd(std::string_view s, size_t from = 0);
// The UTF-8 byte-order mark's length at the start of bytes (0 or 3).
size_t Utf8BomLength(std::string_view bytes);

// A line-end byte (CR or LF) of a text and its offset in it.
struct LineEndByte {
  int64_t at;
  char byte;
};

// The code page 932 character for one that it lacks: the geta mark 〓.
constexpr char kGeta[] = "\x81\xAC";

// Converts UTF-8 or EUC-JP to code page 932 as iconv does, one character at
// a time, remembering each character's answer (UTF-8 through the tables made
// from iconv, EUC-JP through iconv itself). A character that code page
// 932 lacks becomes one 〓; so does each byte that starts no character.
// UTF-8 is taken in the sequences that show as one character, composed
// (NFC): a sequence with a character still without a form is one 〓.
// Bytes of any other form are passed on as they are.
class Cp932Converter {
 public:
  // plain_runs false takes every UTF-8 character the general way, which the
  // quick way for plain text (ASCII, kana and kanji) must agree with.
  explicit Cp932Converter(TextForm form, bool plain_runs = true);
  ~Cp932Converter();
  Cp932Converter(const Cp932Converter&) = delete;
  Cp932Converter& operator=(const Cp932Converter&) = delete;

  // Appends the code page 932 form of `in` to out and returns the bytes of
  // `in` used: a character that the end of `in` cuts (in UTF-8 also a
  // sequence it may cut) is left for the next call, unless at_end says the
  // file ends there (a cut character's bytes become 〓 each).
  size_t Convert(std::string_view in, bool at_end, std::string& out);
  // What Convert would give for `in`, measured without making it where the
  // text allows (text as it is; plain UTF-8 whose lines are at most longest
  // bytes in the form: utf8_measure.h): used as Convert's answer, the form's
  // length, and the offset plus base of each of its CR and LF bytes appended
  // to ends. False when it must be converted.
  bool Measure(std::string_view in, bool at_end, int64_t base, size_t longest, size_t& used,
               size_t& length, std::vector<LineEndByte>& ends);

 private:
  size_t ConvertUtf8(std::string_view in, bool at_end, std::string& out);
  size_t ConvertEucJp(std::string_view in, bool at_end, std::string& out);
  // The answer for a character (EUC-JP): 0 unknown, 100h | byte for a
  // one-byte form, the two bytes otherwise (〓 when there is no form).
  uint16_t Ask(std::string_view character);
  // The same for a code point, remembered.
  uint16_t AnswerFor(char32_t cp) {
    if (cp < 0x80) return static_cast<uint16_t>(0x100 | cp);
    if (cp > 0xFFFF) return kGetaAnswer;  // code page 932 has nothing beyond the first plane
    uint16_t& a = Known(cp);
    if (!a) a = AskCodePoint(cp);
    return a;
  }
  uint16_t AskCodePoint(char32_t cp);
  static constexpr uint16_t kGetaAnswer = 0x81AC;
  // The answers for characters cps[0..n) that show as one (bytes: their
  // UTF-8), at most kClusterAnswers; their number.
  static constexpr size_t kClusterCodePoints = 32, kClusterAnswers = kClusterCodePoints * 4;
  size_t ClusterAnswers(std::string_view bytes, const char32_t* cps, size_t n, uint16_t* answers);
  // Where the answer for a character's key is remembered (0 until asked).
  uint16_t& Known(size_t key) {
    std::unique_ptr<uint16_t[]>& block = known_[key >> 8];
    if (!block) block = std::make_unique<uint16_t[]>(256);
    return block[key & 0xFF];
  }

  // The answers of the quick way through plain text (utf8_plain.h), by
  // blocks of 256 code points; a block without a character asked yet is
  // kNoAnswers. PlainMiss answers a character it meets first.
  uint16_t PlainMiss(uint32_t cp);
  static constexpr uint16_t kNoAnswers[256] = {};
  std::array<const uint16_t*, 256> plain_;
  std::array<std::unique_ptr<uint16_t[]>, 256> plain_blocks_;

  TextForm form_;
  bool plain_runs_;
  void* iconv_ = nullptr;  // iconv_t, opened on the first EUC-JP character asked
  // Keys: UTF-8 code points (U+0080..U+FFFF); for EUC-JP the two-byte codes,
  // then the three-byte codes behind 8Fh, each by row and cell (94 x 94). The
  // answers are kept in blocks of 256 keys, made when first needed.
  std::array<std::unique_ptr<uint16_t[]>, 256> known_;
};

}  // namespace platform
