// Host text forms over any bytes: the form found from them, the scores that
// tell Shift-JIS from EUC-JP, and the conversion, whole and in two pieces.
// Properties: a conversion uses every byte when the file ends, never more
// than it is given, two pieces (the first left short where a character or a
// sequence may go on) give the same bytes as the whole, and the quick way
// through plain UTF-8 gives what the general way alone gives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dos/text_form.h"
#include "platform/dos/text_score.h"
#include "tests/fuzz/fuzz_support.h"

using platform::Cp932Converter;
using platform::TextForm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte: the form converted from and where the bytes are cut.
  if (size < 1) return 0;
  const TextForm form = data[0] & 1 ? TextForm::kEucJp : TextForm::kUtf8;
  std::string_view in(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t cut = in.empty() ? 0 : (data[0] >> 1) % (in.size() + 1);

  platform::DetectTextForm(in);
  platform::SjisScore(in);
  platform::EucScore(in);
  platform::SjisBadBytes(in);

  Cp932Converter whole_converter(form), pieces_converter(form);
  std::string whole, pieces;
  fuzz::Check(whole_converter.Convert(in, true, whole) == in.size(),
              "a file's end takes every byte");
  size_t used = pieces_converter.Convert(in.substr(0, cut), false, pieces);
  fuzz::Check(used <= cut, "a piece uses no more bytes than it has");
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
