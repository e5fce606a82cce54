/*
 * Fills a blank screen and converts Shift-JIS characters to and from pairs of text VRAM words.
 */
#include "platform/machine/text_vram.h"

#include "platform/text/sjis.h"

namespace platform {

TextVram::TextVram() {
  words_.fill(0x0020);
  attrs_.fill(0xE1);
}

void TextVram::KanjiWords(unsigned char lead, unsigned char trail, uint16_t& left,
                          uint16_t& right) {
  unsigned char j1, j2;
  SjisToJis(lead, trail, j1, j2);
  uint8_t low = static_cast<uint8_t>((j1 - 0x20) & 0x7F);
  // JIS 3021h gives j1 30h and j2 21h, so low is 10h, left 2110h and right 2190h.
  left = static_cast<uint16_t>(j2 << 8 | low);
  right = static_cast<uint16_t>(j2 << 8 | low | 0x80);
}

void TextVram::KanjiBytes(uint16_t w, unsigned char& lead, unsigned char& trail) {
  // Dropping bit 7 lets either half's word serve.
  unsigned char j1 = static_cast<unsigned char>((w & 0x7F) + 0x20);
  unsigned char j2 = static_cast<unsigned char>(w >> 8);
  JisToSjis(j1, j2, lead, trail);
}

}  // namespace platform
