// Host text forms over any bytes: the form found from them (from no more
// than the sample's bytes), the scores that
// tell Shift-JIS from EUC-JP, and the conversion, whole and in two pieces.
// Properties: a conversion uses every byte when the file ends, never more
// than it is given, two pieces (the first left short where a character or a
// sequence may go on) give the same bytes as the whole, the quick way
// through plain UTF-8 gives what the general way alone gives, and a measure
// without converting, where it answers, gives the conversion's length, line
// ends and bytes used.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/text_form.h"
#include "platform/dos/text_score.h"
#include "platform/dos/utf8_measure.h"
#include "tests/fuzz/fuzz_support.h"

using platform::Cp932Converter;
using platform::TextForm;

namespace {

// A measure of in agrees with its conversion out (bytes used: used).
void CheckMeasure(std::string_view in, bool at_end, size_t longest, size_t used,
                  std::string_view out) {
  Cp932Converter c(TextForm::kUtf8);
  std::vector<platform::LineEndByte> ends;
  size_t m_used = 0, length = 0;
  const bool answered = c.Measure(in, at_end, 1, longest, m_used, length, ends);
  platform::utf8_plain::Measured narrow;
  std::vector<platform::LineEndByte> narrow_ends;
  fuzz::Check(platform::utf8_plain::Measure(in, at_end, 1, longest, narrow, narrow_ends, false) ==
                      answered &&
                  narrow_ends.size() == ends.size() &&
                  (!answered || (narrow.used == m_used && narrow.length == length)),
              "the steps of every processor measure as the wider ones");
  if (!answered) {
    fuzz::Check(ends.empty(), "a measure refused adds no line ends");
    return;
  }
  fuzz::Check(m_used == used, "a measure uses what the conversion uses");
  fuzz::Check(length == out.size(), "a measure gives the conversion's length");
  size_t k = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '\r' && out[i] != '\n') continue;
    fuzz::Check(
        k < ends.size() && ends[k].at == static_cast<int64_t>(i) + 1 && ends[k].byte == out[i],
        "a measure finds the conversion's line ends");
    ++k;
  }
  fuzz::Check(k == ends.size(), "a measure finds no other line ends");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte: the form converted from and where the bytes are cut.
  if (size < 1) return 0;
  const TextForm form = data[0] & 1 ? TextForm::kEucJp : TextForm::kUtf8;
  std::string_view in(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t cut = in.empty() ? 0 : (data[0] >> 1) % (in.size() + 1);

  const platform::DetectedForm found = platform::DetectTextForm(in);
  const platform::DetectedForm from_sample =
      platform::DetectTextForm(in.substr(0, platform::FormSampleEnd(in)));
  fuzz::Check(found.form == from_sample.form && found.bom == from_sample.bom,
              "the form is told from the bytes its sample ends at");
  platform::SjisScore(in);
  platform::EucScore(in);
  platform::SjisBadBytes(in);

  Cp932Converter whole_converter(form), pieces_converter(form);
  std::string whole, pieces;
  fuzz::Check(whole_converter.Convert(in, true, whole) == in.size(),
              "a file's end takes every byte");
  size_t used = pieces_converter.Convert(in.substr(0, cut), false, pieces);
  fuzz::Check(used <= cut, "a piece uses no more bytes than it has");
  if (form == TextForm::kUtf8) {
    CheckMeasure(in.substr(0, cut), false, SIZE_MAX, used, pieces);
    CheckMeasure(in, true, SIZE_MAX, in.size(), whole);
    CheckMeasure(in, true, data[0] % 97, in.size(), whole);
  }
  fuzz::Check(pieces_converter.Convert(in.substr(used), true, pieces) == in.size() - used,
              "the rest is taken at the end");
  fuzz::Check(pieces == whole, "two pieces convert as the whole");

  Cp932Converter general_converter(form, false);
  std::string general;
  fuzz::Check(general_converter.Convert(in.substr(0, cut), false, general) == used,
              "the quick way uses what the general way uses");
  general_converter.Convert(in.substr(used), true, general);
  fuzz::Check(general == whole, "the quick way converts as the general way");
  return 0;
}
