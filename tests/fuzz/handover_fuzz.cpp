// The hand-over block's text form. Any bytes decode without harm, and a
// block that decodes encodes to a text that decodes to it again; a block made
// from the input's bytes (every slot, any bytes, up to 150 edited lines)
// comes back unchanged from its text form.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/start/handover.h"
#include "tests/fuzz/fuzz_support.h"

using platform::DecodeHandOver;
using platform::EncodeHandOver;
using platform::HandOverBlock;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view raw(reinterpret_cast<const char*>(data), size);
  HandOverBlock read = DecodeHandOver(raw);
  fuzz::Check(DecodeHandOver(EncodeHandOver(read)) == read, "decode of encode after a decode");

  FuzzedDataProvider in(data, size);
  HandOverBlock b;
  b.HandOverMode = in.ConsumeIntegral<int16_t>();
  for (std::string* s :
       {&b.HandOverViewFile, &b.HandOverFileName, &b.Slot4, &b.Slot5, &b.ReturnProgram})
    *s = in.ConsumeRandomLengthString(300);
  size_t lines = in.ConsumeIntegralInRange<size_t>(0, 150);
  for (size_t i = 0; i < lines && in.remaining_bytes(); ++i)
    b.EditedLines.push_back(in.ConsumeRandomLengthString(80));
  fuzz::Check(DecodeHandOver(EncodeHandOver(b)) == b, "decode of encode is the identity");
  return 0;
}
