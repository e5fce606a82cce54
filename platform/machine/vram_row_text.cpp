// A text VRAM row read back as the characters it shows.
#include "platform/machine/text_vram.h"
#include "platform/text/glyphs.h"

namespace platform {

std::string VramRowText(const TextVram& v, int row) {
  std::string out;
  for (int c = 1; c <= kCols; ++c) {
    uint16_t w = v.Word(row, c);
    if (!(v.Attr(row, c) & TextVram::kShown)) {  // a secret cell shows nothing
      out += ' ';
    } else if ((w >> 8) == 0) {
      out += AnkGlyph(static_cast<uint8_t>(w & 0xFF));
    } else if (TextVram::IsLeftHalf(w) && c < kCols && v.Word(row, c + 1) == (w | 0x80)) {
      unsigned char lead, trail;
      TextVram::KanjiBytes(w, lead, trail);
      out += KanjiGlyph(lead, trail);
      ++c;
    } else {
      out += ' ';
    }
  }
  return out;
}

}  // namespace platform
