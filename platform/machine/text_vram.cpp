#include "platform/machine/text_vram.h"

#include "platform/sjis.h"

namespace platform {

TextVram::TextVram() {
  words_.fill(0x0020);
  attrs_.fill(0xE1);
}

void TextVram::SetWord(int row, int col, uint16_t w) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  words_[Index(row, col)] = w;
  ++generation_;
}

void TextVram::SetAttr(int row, int col, uint8_t a) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return;
  attrs_[Index(row, col)] = a;
  ++generation_;
}

uint8_t TextVram::Peek(uint32_t offset) const {
  if (offset >= kAttrOffset) {
    uint32_t i = (offset - kAttrOffset) / 2;
    if (i >= attrs_.size() || (offset & 1)) return 0;
    return attrs_[i];
  }
  uint32_t i = offset / 2;
  if (i >= words_.size()) return 0;
  return static_cast<uint8_t>((offset & 1) ? words_[i] >> 8 : words_[i] & 0xFF);
}

void TextVram::Poke(uint32_t offset, uint8_t value) {
  if (offset >= kAttrOffset) {
    uint32_t i = (offset - kAttrOffset) / 2;
    if (i < attrs_.size() && !(offset & 1)) attrs_[i] = value;
  } else {
    uint32_t i = offset / 2;
    if (i >= words_.size()) return;
    uint16_t w = words_[i];
    words_[i] = (offset & 1) ? static_cast<uint16_t>((w & 0x00FF) | value << 8)
                             : static_cast<uint16_t>((w & 0xFF00) | value);
  }
  ++generation_;
}

void TextVram::KanjiWords(unsigned char lead, unsigned char trail, uint16_t& left,
                          uint16_t& right) {
  unsigned char j1, j2;
  SjisToJis(lead, trail, j1, j2);
  uint8_t low = static_cast<uint8_t>((j1 - 0x20) & 0x7F);
  left = static_cast<uint16_t>(j2 << 8 | low);
  right = static_cast<uint16_t>(j2 << 8 | low | 0x80);
}

void TextVram::KanjiBytes(uint16_t w, unsigned char& lead, unsigned char& trail) {
  unsigned char j1 = static_cast<unsigned char>((w & 0x7F) + 0x20);
  unsigned char j2 = static_cast<unsigned char>(w >> 8);
  JisToSjis(j1, j2, lead, trail);
}

}  // namespace platform
