// The carried screen's decoder over any bytes, taken as they are and, to
// reach past the check sum, as the body of a screen file whose header and
// check sum are made for it. Properties: a screen that decodes has its cursor
// on the screen, and encodes to bytes that decode to a screen that encodes
// to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/host/host.h"
#include "platform/start/carried_screen.h"
#include "tests/fuzz/fuzz_support.h"

using platform::CarriedScreen;
using platform::DecodeScreen;
using platform::EncodeScreen;

namespace {

void CheckDecoded(const std::optional<CarriedScreen>& s) {
  if (!s) return;
  const platform::TextCursor& k = s->cursor;
  fuzz::Check(k.row >= 1 && k.row <= platform::kRows && k.col >= 1 && k.col <= platform::kCols + 1,
              "the cursor is on the screen");
  fuzz::Check(k.start >= 0 && k.start <= 15 && k.stop >= 0 && k.stop <= 15,
              "the cursor's scan lines are 0-15");
  std::string once = EncodeScreen(*s);
  std::optional<CarriedScreen> again = DecodeScreen(once);
  fuzz::Check(again.has_value(), "an encoded screen decodes");
  fuzz::Check(EncodeScreen(*again) == once, "decode and encode give the same bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view raw(reinterpret_cast<const char*>(data), size);
  CheckDecoded(DecodeScreen(raw));
  // The same bytes as a body: the header before them, their check sum after.
  std::string made = "VELK-SCREEN 1\n";
  made.append(raw);
  uint32_t sum = platform::Fnv1a(made);
  for (int i = 0; i < 4; ++i) made += static_cast<char>((sum >> (8 * i)) & 0xFF);
  CheckDecoded(DecodeScreen(made));
  return 0;
}
