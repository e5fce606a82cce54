#include "platform/dos/text_form.h"

#include <iconv.h>
#include <uchardet/uchardet.h>
#include <utf8proc.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>

#include "platform/dos/text_score.h"
#include "platform/dos/utf8_measure.h"
#include "platform/dos/utf8_plain.h"
#include "platform/host/settings.h"
#include "platform/text/line_end.h"
#include "platform/text/sjis.h"

namespace platform {

namespace {

constexpr int kCells = 94;  // EUC-JP rows and cells: A1h..FEh

bool IsEucByte(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }

// Bytes of one EUC-JP character at the start of s: 1 for ASCII, 2 or 3 for
// a well-formed character, 0 when the first byte starts none, -1 when s
// ends inside one.
int EucLength(std::string_view s) {
  unsigned char b = static_cast<unsigned char>(s[0]);
  if (b < 0x80) return 1;
  int n = b == 0x8F ? 3 : b == 0x8E || IsEucByte(b) ? 2 : 0;
  if (n == 0) return 0;
  if (s.size() < static_cast<size_t>(n)) return -1;
  unsigned char t = static_cast<unsigned char>(s[1]);
  bool ok = b == 0x8E ? t >= 0xA1 && t <= 0xDF : IsEucByte(t);
  if (n == 3) ok = ok && IsEucByte(static_cast<unsigned char>(s[2]));
  return ok ? n : 0;
}

// Well-formed characters of more than one byte, and bytes that start none,
// in a sample read in one form; a character the sample's end cuts counts
// as neither.
struct Fit {
  size_t good = 0, bad = 0;
  bool Holds() const { return good > 0 && bad * 16 <= good; }
  // Whether the sample cannot hold in this form however its last `left`
  // bytes read (each good character takes two bytes at least): the scan
  // may stop, a Shift-JIS sample read as UTF-8 or EUC-JP being told so
  // within its first lines.
  bool Lost(size_t left) const { return bad * 16 > good + left / 2; }
};

Fit Utf8Fit(std::string_view s) {
  Fit f;
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    Utf8Char u = DecodeUtf8(s.substr(i));
    if (u.status == Utf8Char::kShort) break;
    if (u.status == Utf8Char::kValid) {
      ++f.good;
      i += u.size;
    } else {
      ++f.bad;
      ++i;
      if (f.Lost(s.size() - i)) break;
    }
  }
  return f;
}

Fit EucFit(std::string_view s) {
  Fit f;
  for (size_t i = 0; i < s.size();) {
    int n = EucLength(s.substr(i));
    if (n < 0) break;
    if (n == 0) {
      ++f.bad;
      ++i;
      if (f.Lost(s.size() - i)) break;
    } else {
      if (n > 1) ++f.good;
      i += static_cast<size_t>(n);
    }
  }
  return f;
}

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// What the charset detector names for the sample, lower case ("" for no answer).
std::string DetectorAnswer(std::string_view sample) {
  std::unique_ptr<uchardet, void (*)(uchardet_t)> ud(uchardet_new(), uchardet_delete);
  if (!ud || uchardet_handle_data(ud.get(), sample.data(), sample.size()) != 0) return "";
  uchardet_data_end(ud.get());
  return LowerAscii(uchardet_get_charset(ud.get()));
}

// Appends converted bytes to out, in room made ahead: about as many bytes as
// come in, more when needed (a bad byte becomes two).
class Sink {
 public:
  Sink(std::string& out, size_t in_size) : out_(out), at_(out.size()) { Room(in_size + 16); }
  ~Sink() { out_.resize(at_); }
  Sink(const Sink&) = delete;
  Sink& operator=(const Sink&) = delete;

  void Copy(const char* bytes, size_t n) {
    Room(n);
    std::memcpy(out_.data() + at_, bytes, n);
    at_ += n;
  }
  // A character's answer (see Cp932Converter::Ask).
  void Put(uint16_t answer) {
    Room(2);
    if (answer >= 0x200) out_[at_++] = static_cast<char>(answer >> 8);
    out_[at_++] = static_cast<char>(answer & 0xFF);
  }
  // Room for n bytes written straight in, of which Wrote counts those used.
  char* Reserve(size_t n) {
    Room(n);
    return out_.data() + at_;
  }
  void Wrote(size_t n) { at_ += n; }
  void Byte(char b) { Put(static_cast<uint16_t>(0x100 | static_cast<unsigned char>(b))); }
  void Geta() { Copy(kGeta, 2); }

 private:
  void Room(size_t n) {
    if (at_ + n > out_.size()) out_.resize(std::max(out_.size() + out_.size() / 2, at_ + n));
  }
  std::string& out_;
  size_t at_;
};

constexpr uint16_t kGetaCode = 0x81AC;  // 〓

}  // namespace

std::optional<TextForm> ForcedTextForm(const char* setting) {
  if (!setting) return std::nullopt;
  std::string s = LowerAscii(setting);
  if (s == "sjis" || s == "shift-jis" || s == "shift_jis" || s == "cp932") return TextForm::kAsIs;
  if (s == "utf-8" || s == "utf8") return TextForm::kUtf8;
  if (s == "euc-jp" || s == "eucjp") return TextForm::kEucJp;
  return std::nullopt;
}

std::string TextEncodingSettingError(const char* setting) {
  if (!setting || !*setting || ForcedTextForm(setting) || LowerAscii(setting) == "auto") return "";
  return std::string(settings::kTextEncoding) + "=" + setting +
         ": not one of auto, sjis, utf-8 or euc-jp (files are read as with auto)";
}

size_t AsciiEnd(std::string_view s, size_t i) {
  for (uint64_t w; i + 8 <= s.size(); i += 8) {
    std::memcpy(&w, s.data() + i, 8);
    if (w & 0x8080808080808080u) break;
  }
  while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
  return i;
}

size_t Utf8BomLength(std::string_view bytes) { return bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0; }

// Where the sample of a form starts: at the line of the first byte that is
// not ASCII; npos for text of ASCII alone.
size_t SampleStart(std::string_view first_bytes) {
  const size_t high = AsciiEnd(first_bytes);
  if (high == first_bytes.size()) return std::string_view::npos;
  const size_t from = first_bytes.rfind('\n', high);
  return from == std::string_view::npos ? 0 : from + 1;
}

size_t FormSampleEnd(std::string_view first_bytes) {
  if (Utf8BomLength(first_bytes)) return 3;
  const size_t from = SampleStart(first_bytes);
  return from == std::string_view::npos ? first_bytes.size()
                                        : std::min(first_bytes.size(), from + kFormSample);
}

DetectedForm DetectTextForm(std::string_view first_bytes) {
  if (size_t bom = Utf8BomLength(first_bytes)) return {TextForm::kUtf8, bom};
  // Text that is ASCII alone reads the same in every form. Otherwise the
  // detector sees the text from the line of the first other byte on.
  const size_t from = SampleStart(first_bytes);
  if (from == std::string_view::npos) return {};
  std::string_view sample = first_bytes.substr(from, kFormSample);

  // Bytes that hold in neither form are left as they are without asking the
  // detector (the usual Shift-JIS file). UTF-8 is told by its form, which
  // other text hardly ever has; the detector names EUC-JP, and has the last
  // word on Shift-JIS.
  const Fit euc_fit = EucFit(sample);
  const bool utf8 = Utf8Fit(sample).Holds(), euc = euc_fit.Holds();
  if (!utf8 && !euc) return {};
  std::string answer = DetectorAnswer(sample);
  if (euc && answer == "euc-jp") return {TextForm::kEucJp, 0};
  if (utf8 && answer != "shift_jis") return {TextForm::kUtf8, 0};
  // Short samples fool the detector. Bytes wholly well-formed in EUC-JP and
  // not in Shift-JIS are EUC-JP; where both hold, the reading that looks
  // more like Japanese text wins, Shift-JIS when neither does.
  if (euc_fit.bad == 0) {
    if (SjisBadBytes(sample) > 0 || EucScore(sample) > SjisScore(sample))
      return {TextForm::kEucJp, 0};
  }
  return {};
}

// ---- the converter ----------------------------------------------------------------------

Cp932Converter::Cp932Converter(TextForm form, bool plain_runs)
    : form_(form), plain_runs_(plain_runs) {
  plain_.fill(kNoAnswers);
}

Cp932Converter::~Cp932Converter() {
  if (iconv_) iconv_close(static_cast<iconv_t>(iconv_));
}

size_t Cp932Converter::Convert(std::string_view in, bool at_end, std::string& out) {
  if (form_ == TextForm::kAsIs) {
    out.append(in);
    return in.size();
  }
  return form_ == TextForm::kUtf8 ? ConvertUtf8(in, at_end, out) : ConvertEucJp(in, at_end, out);
}

bool Cp932Converter::Measure(std::string_view in, bool at_end, int64_t base, size_t longest,
                             size_t& used, size_t& length, std::vector<LineEndByte>& ends) {
  if (form_ == TextForm::kAsIs) {
    ForEachLineEnd(in, [&](size_t k, char b) {
      ends.push_back({base + static_cast<int64_t>(k), b});
    });
    used = length = in.size();
    return true;
  }
  utf8_plain::Measured m;
  if (form_ != TextForm::kUtf8 || !utf8_plain::Measure(in, at_end, base, longest, m, ends))
    return false;
  used = m.used;
  length = m.length;
  return true;
}

uint16_t Cp932Converter::Ask(std::string_view character) {
  if (!iconv_) {
    iconv_t cd = iconv_open("CP932", "EUC-JP-MS");
    if (cd == reinterpret_cast<iconv_t>(-1)) return kGetaCode;
    iconv_ = cd;
  }
  iconv_t cd = static_cast<iconv_t>(iconv_);
  char out[4];
  char* src = const_cast<char*>(character.data());
  size_t src_left = character.size();
  char* dst = out;
  size_t dst_left = sizeof out;
  size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  size_t n = sizeof out - dst_left;
  if (r == static_cast<size_t>(-1) || src_left != 0 || n == 0 || n > 2) return kGetaCode;
  unsigned char b0 = static_cast<unsigned char>(out[0]);
  if (n == 1) return static_cast<uint16_t>(0x100 | b0);
  return static_cast<uint16_t>(b0 << 8 | static_cast<unsigned char>(out[1]));
}

uint16_t Cp932Converter::AskCodePoint(char32_t cp) {
  // From the tables made from iconv's code page 932: the same answers,
  // without loading iconv's module for them.
  const uint16_t code = Cp932Code(cp);
  if (code == 0) return kGetaCode;
  return code <= 0xFF ? static_cast<uint16_t>(0x100 | code) : code;
}

uint16_t Cp932Converter::PlainMiss(uint32_t cp) {
  if (!utf8_plain::StandsAlone(cp)) return 0;
  std::unique_ptr<uint16_t[]>& block = plain_blocks_[cp >> 8];
  if (!block) {
    block = std::make_unique<uint16_t[]>(256);
    plain_[cp >> 8] = block.get();
  }
  // The bytes in the order they go out, the first in the low byte.
  const uint16_t a = AnswerFor(cp);
  const uint16_t bytes =
      a > 0x1FF ? static_cast<uint16_t>(a >> 8 | (a & 0xFF) << 8) : static_cast<uint16_t>(a & 0xFF);
  block[cp & 0xFF] = bytes;
  return bytes;
}

size_t Cp932Converter::ClusterAnswers(std::string_view bytes, const char32_t* cps, size_t n,
                                      uint16_t* answers) {
  if (n == 1) {
    answers[0] = AnswerFor(cps[0]);
    return 1;
  }
  // Composed first (か and a sound mark are が); a sequence that still has
  // a character without a form (an emoji with its joiners and modifiers, a
  // letter with an accent) is one 〓. Variation selectors choose only a
  // glyph's look.
  utf8proc_int32_t composed[kClusterAnswers];
  const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);
  utf8proc_ssize_t m = utf8proc_decompose(reinterpret_cast<const utf8proc_uint8_t*>(bytes.data()),
                                          static_cast<utf8proc_ssize_t>(bytes.size()), composed,
                                          kClusterAnswers, options);
  if (m > 0 && m <= static_cast<utf8proc_ssize_t>(kClusterAnswers))
    m = utf8proc_normalize_utf32(composed, m, options);
  size_t k = 0;
  for (utf8proc_ssize_t j = 0;
       m > 0 && m <= static_cast<utf8proc_ssize_t>(kClusterAnswers) && j < m; ++j) {
    const char32_t cp = static_cast<char32_t>(composed[j]);
    if ((cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF)) continue;
    answers[k] = AnswerFor(cp);
    if (answers[k++] == kGetaCode) break;
  }
  if (k == 0 || answers[k - 1] == kGetaCode) {
    answers[0] = kGetaCode;
    return 1;
  }
  return k;
}

size_t Cp932Converter::ConvertUtf8(std::string_view in, bool at_end, std::string& out) {
  Sink sink(out, in.size());
  // The character decoded last while looking ahead, and where it starts.
  Utf8Char next;
  size_t next_at = SIZE_MAX;
  auto decode = [&](size_t at) {
    if (at != next_at) next = DecodeUtf8({in.data() + at, in.size() - at}), next_at = at;
    return next;
  };
  size_t i = 0;
  while (i < in.size()) {
    if (plain_runs_) {
      size_t written = 0;
      i = utf8_plain::ConvertRun(reinterpret_cast<const unsigned char*>(in.data()), i, in.size(),
                                 sink.Reserve(in.size() - i + 8), written, plain_.data(),
                                 [this](uint32_t cp) { return PlainMiss(cp); });
      sink.Wrote(written);
    }
    if (static_cast<unsigned char>(in[i]) < 0x80) {
      // ASCII as it is; its last character before others that may join it
      // (a letter and its accent), or before the end of a piece, goes with
      // them.
      size_t j = AsciiEnd(in, i), k = j;
      if (j < in.size()) {
        Utf8Char v = decode(j);
        if (v.status != Utf8Char::kValid || !utf8_plain::StandsAlone(v.cp)) k = j - 1;
      } else if (!at_end) {
        k = j - 1;
      }
      sink.Copy(in.data() + i, k - i);
      i = k;
      if (i == in.size() || i == j) continue;
    }
    const Utf8Char u = decode(i);
    if (u.status == Utf8Char::kShort && !at_end) break;
    if (u.status != Utf8Char::kValid) {
      sink.Geta();  // a byte that starts no character
      ++i;
      continue;
    }
    // The characters that make one on the screen (a grapheme cluster), up
    // to a bound that no text needs; the end of a piece may cut them.
    char32_t cps[kClusterCodePoints];
    size_t n = 0, end = i + u.size;
    cps[n++] = u.cp;
    bool whole = true;
    utf8proc_int32_t state = 0;
    while (n < kClusterCodePoints) {
      if (end == in.size()) {
        whole = at_end;
        break;
      }
      if (static_cast<unsigned char>(in[end]) < 0x80) break;  // nothing joins ASCII
      Utf8Char v = decode(end);
      if (v.status == Utf8Char::kShort) {
        whole = at_end;
        break;
      }
      if (v.status != Utf8Char::kValid ||
          (n == 1 && utf8_plain::StandsAlone(u.cp) && utf8_plain::StandsAlone(v.cp)) ||
          utf8proc_grapheme_break_stateful(static_cast<utf8proc_int32_t>(cps[n - 1]),
                                           static_cast<utf8proc_int32_t>(v.cp), &state))
        break;
      cps[n++] = v.cp;
      end += v.size;
    }
    if (!whole) break;
    if (n == 1) {
      sink.Put(AnswerFor(u.cp));
    } else {
      uint16_t answers[kClusterAnswers];
      const size_t k = ClusterAnswers(in.substr(i, end - i), cps, n, answers);
      for (size_t j = 0; j < k; ++j) sink.Put(answers[j]);
    }
    i = end;
  }
  return i;
}

size_t Cp932Converter::ConvertEucJp(std::string_view in, bool at_end, std::string& out) {
  Sink sink(out, in.size());
  size_t i = 0;
  while (i < in.size()) {
    unsigned char b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
      size_t j = AsciiEnd(in, i);
      sink.Copy(in.data() + i, j - i);
      i = j;
      continue;
    }
    int n = EucLength(in.substr(i));
    if (n < 0 && !at_end) break;
    if (n <= 0) {
      sink.Geta();  // a byte that starts no character
      ++i;
      continue;
    }
    if (b == 0x8E) {
      sink.Byte(in[i + 1]);  // a half-width katakana
    } else {
      size_t at = n == 3 ? i + 1 : i;
      size_t index = static_cast<size_t>((static_cast<unsigned char>(in[at]) - 0xA1) * kCells +
                                         (static_cast<unsigned char>(in[at + 1]) - 0xA1)) +
                     (n == 3 ? kCells * kCells : 0);
      uint16_t& a = Known(index);
      if (!a) a = Ask(in.substr(i, static_cast<size_t>(n)));
      sink.Put(a);
    }
    i += static_cast<size_t>(n);
  }
  return i;
}

}  // namespace platform
