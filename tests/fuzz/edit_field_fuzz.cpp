// An edit field in a window and the line editor on any keys: cursor and
// editing keys, insert and overwrite, one-byte characters, two-byte ones
// whole or as two keys, stray lead and trail bytes. The field's text and
// place come from the input too (a field of two cells or more that fits in
// its window). Properties, after every key: the text stays well-formed Shift-JIS within the field's
// length, the cursor stays in the field's cells and on the text or just
// behind it, nothing outside the field's cells changes on the screen, and
// the field keeps the text the editor leaves.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/machine/text_vram.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"
#include "tests/fuzz/fuzz_support.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"
#include "toolkit/window/window_state.h"

namespace {

namespace keys = platform::keys;

// Each character whole: a lead byte has its trail byte behind it.
bool WellFormed(const std::string& t) {
  for (size_t i = 0; i < t.size(); ++i) {
    if (!platform::IsLeadByte(static_cast<unsigned char>(t[i]))) continue;
    if (i + 1 >= t.size() || !platform::IsTrailByte(static_cast<unsigned char>(t[i + 1])))
      return false;
    ++i;
  }
  return true;
}

// Well-formed text drawn from the input: ASCII, half-width kana, kanji.
std::string Text(FuzzedDataProvider& in, size_t n) {
  static const char* const kPieces[] = {"a",        "Z",        " ",        "~",
                                        "\xB1",     "\xDF",     "\x8A\xBF", "\x82\xA0",
                                        "\x81\x40", "\xEA\xA4", "\x88\x9F"};
  std::string t;
  for (size_t i = 0; i < n && in.remaining_bytes(); ++i)
    t += kPieces[in.ConsumeIntegralInRange<size_t>(0, std::size(kPieces) - 1)];
  return t;
}

std::string Key(FuzzedDataProvider& in) {
  static const std::string kKeys[] = {keys::kRight, keys::kLeft,
                                      keys::kDel,   keys::kBackspace,
                                      keys::kHome,  keys::kCtrlHome,
                                      keys::kEnd,   keys::kCtrlEnd,
                                      keys::kIns,   keys::kUp,
                                      keys::kDown,  keys::kF1,
                                      "a",          " ",
                                      "\x7F",       "\xB1",
                                      "\x8A\xBF",   "\xE0\x40",
                                      "\x8A",       "\xBF",
                                      "\x40",       "\xFD",
                                      "\x80",       "\x1F"};
  uint8_t k = in.ConsumeIntegral<uint8_t>();
  if (k < 200) return kKeys[k % std::size(kKeys)];
  return std::string(1, static_cast<char>(in.ConsumeIntegral<uint8_t>()));  // any byte
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  fuzz::Bound b;
  // The window's inside, the field's place and size in it: at least two
  // cells, so that a two-byte character can show.
  int row1 = in.ConsumeIntegralInRange(2, 20), col1 = in.ConsumeIntegralInRange(2, 70);
  int row2 = in.ConsumeIntegralInRange(row1, 24), col2 = in.ConsumeIntegralInRange(col1 + 1, 79);
  int frow = in.ConsumeIntegralInRange(1, row2 - row1 + 1);
  int fcol = in.ConsumeIntegralInRange(1, col2 - col1);
  int vis = in.ConsumeIntegralInRange(2, col2 - col1 + 2 - fcol);
  int max = in.ConsumeIntegralInRange(0, toolkit::kEditTextArea - 1);
  std::string text = Text(in, in.ConsumeIntegralInRange<size_t>(0, 140));
  toolkit::MenuInit();
  toolkit::WindowInit();
  toolkit::WindowOpen(1, row1, col1, row2, col2, 7, 0, 7, 1, 0, 0, 0, 0, 0, 0, "FUZZ");
  toolkit::EditFieldOpen(3, text, frow, fcol, 0, 0, vis, max);
  const int srow = row1 + frow - 1, scol = col1 + fcol - 1;  // the field's first cell
  const platform::TextVram before = b.m.vram;
  auto outside_same = [&] {
    for (int r = 1; r <= platform::kRows; ++r)
      for (int c = 1; c <= platform::kCols; ++c) {
        if (r == srow && c >= scol && c < scol + vis) continue;
        if (b.m.vram.Word(r, c) != before.Word(r, c) || b.m.vram.Attr(r, c) != before.Attr(r, c))
          return false;
      }
    return true;
  };

  const toolkit::window_detail::LineEditor& e = toolkit::window_detail::State().editor;
  const int slot = toolkit::FindEditField(3);
  if (slot == 0) return 0;  // a window the toolkit does not open
  toolkit::EditStart(slot);
  while (in.remaining_bytes()) {
    std::string key = Key(in);
    toolkit::EditKey(key);
    // What the editor holds, for a finding's message.
    std::string state = "key " + std::to_string(static_cast<unsigned char>(key.back())) +
                        " first " + std::to_string(e.first) + " offset " +
                        std::to_string(e.offset) + " length " + std::to_string(e.Len()) +
                        " visible " + std::to_string(vis) + " max " + std::to_string(max);
    fuzz::Check(WellFormed(e.text), "the text stays well-formed");
    fuzz::Check(e.Len() <= max, "the text stays within the field's length", state);
    fuzz::Check(e.first >= 1 && e.offset >= 0 && e.offset < vis, "the cursor is in the field",
                state);
    fuzz::Check(e.Pos() <= e.Len() + 1, "the cursor is on the text or behind it", state);
    fuzz::Check(toolkit::EditCursorRow() == srow && toolkit::EditCursorCol() >= scol &&
                    toolkit::EditCursorCol() < scol + vis,
                "the cursor is shown in the field's cells",
                state + " at " + std::to_string(toolkit::EditCursorRow()) + "," +
                    std::to_string(toolkit::EditCursorCol()) + " field " + std::to_string(srow) +
                    "," + std::to_string(scol));
    fuzz::Check(outside_same(), "nothing outside the field changes");
  }
  const std::string edited = e.text;
  toolkit::EditEnd();
  fuzz::Check(toolkit::EditFieldGet(3) == edited, "the field keeps the edited text");
  return 0;
}
