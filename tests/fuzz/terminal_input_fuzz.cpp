// The terminal input decoder and feeder over any bytes, read as the terminal
// back end reads them: decoded from the front, waiting for more while a
// sequence is incomplete and, once the Esc delay has passed, taking what is
// there; also as the bytes of a bracketed paste. Properties: an event never
// uses more bytes than there are, a rejected byte is skipped alone, nothing
// needs more after the Esc delay, and the feeder delivers everything within a
// bounded number of polls with the mouse on the screen.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/terminal/input_decoder.h"
#include "platform/terminal/input_feeder.h"
#include "tests/fuzz/fuzz_support.h"

using platform::terminal::DecodeInput;
using platform::terminal::DecodeResult;
using platform::terminal::InputFeeder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  platform::terminal::DecodeOptions options;
  options.latin1_is_alt = data[0] & 1;
  options.in_paste = data[0] & 2;  // all of it inside a bracketed paste
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  platform::NullBackend none;
  platform::Machine m(&none);
  InputFeeder feeder(m);
  size_t events = 0;
  for (size_t pos = 0; pos < bytes.size();) {
    std::string_view rest = bytes.substr(pos);
    platform::terminal::Decoded d = DecodeInput(rest, false, options);
    if (d.result == DecodeResult::kNeedMore) {
      d = DecodeInput(rest, true, options);  // the Esc delay has passed
      fuzz::Check(d.result != DecodeResult::kNeedMore, "need-more after the Esc delay");
    }
    fuzz::Check(d.used >= 1 && d.used <= rest.size(), "bytes used within the input");
    fuzz::Check(d.result != DecodeResult::kRejected || d.used == 1,
                "a rejected byte is skipped alone");
    options.after_text =
        d.result == DecodeResult::kAccepted && platform::terminal::IsPrintable(d.event);
    if (d.result == DecodeResult::kAccepted) {
      feeder.Feed(d.event);
      ++events;
    }
    pos += d.used;
  }
  // The program's polls: each takes the key that is there.
  size_t limit = 64 + events * (8 * InputFeeder::kHoldPolls + 8);
  for (size_t poll = 0; poll < limit && feeder.Busy(); ++poll) {
    feeder.Advance();
    if (!m.keyboard.Empty()) m.keyboard.Take();
  }
  fuzz::Check(!feeder.Busy(), "the feeder delivers everything");
  int16_t ax = 3, bx = 0, cx = 0, dx = 0;
  m.mouse.Call(ax, bx, cx, dx);
  fuzz::Check(cx >= 0 && cx < 640 && dx >= 0 && dx < 400, "the mouse stays on the screen");
  return 0;
}
