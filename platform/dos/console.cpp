#include "platform/dos/console.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/host/settings.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"

namespace platform {

Console::Console(Machine& m) : m_(m) {}

// The cursor is the display's: the console places it.
int Console::CursorRow() const { return m_.cursor.row; }
int Console::CursorCol() const { return m_.cursor.Col(); }
bool Console::CursorVisible() const { return m_.cursor.visible; }

void Console::Setup(int, int) {
  Reset();
  m_.cursor.row = 1, m_.cursor.col = 1;
}

void Console::Reset() {
  fore_ = 7, back_ = 0;
  band_top_ = 1, band_bottom_ = 25;
  m_.cursor.visible = true;
  m_.cursor.start = 14, m_.cursor.stop = 15;
}

void Console::Locate(int row, int col) {
  if (row >= 1 && row <= kRows) m_.cursor.row = row;
  if (col >= 1 && col <= kCols) m_.cursor.col = col;
}

void Console::SetCursorVisible(bool visible) { m_.cursor.visible = visible; }

void Console::SetCursorShape(int start_line, int stop_line) {
  m_.cursor.start = start_line & 15;
  m_.cursor.stop = stop_line & 15;
}

void Console::Color(int fore, int back) {
  fore_ = fore & 7;
  back_ = back & 7;
}

uint8_t Console::Attribute() const {
  // One colour per cell: a background colour shows as that colour reversed.
  if (back_ == 0) return static_cast<uint8_t>(TextVram::kShown | fore_ << 5);
  // The foreground plays no part here: Color(7, 1) and Color(2, 1) both give 1 << 5 = 0x20 plus
  // the two flags.
  return static_cast<uint8_t>(TextVram::kShown | TextVram::kReverse | back_ << 5);
}

void Console::PutCell(int row, int col, uint16_t word) {
  // Overwriting one half of a two-byte character blanks its other half, so no
  // half character is left behind.
  uint16_t old = m_.vram.Word(row, col);
  // The halves of a character differ only in bit 7, so a neighbour is blanked only if its word
  // matches exactly. The column test comes first to keep the read inside the row.
  if (TextVram::IsLeftHalf(old) && col < kCols && m_.vram.Word(row, col + 1) == (old | 0x80))
    m_.vram.SetWord(row, col + 1, 0x0020);
  else if (TextVram::IsRightHalf(old) && col > 1 && m_.vram.Word(row, col - 1) == (old & ~0x80))
    m_.vram.SetWord(row, col - 1, 0x0020);
  m_.vram.SetWord(row, col, word);
  m_.vram.SetAttr(row, col, Attribute());
}

void Console::ScrollBand() {
  // Going from the top down reads each row before it is overwritten. Words and attributes are
  // copied raw, since PutCell would recolour the cells and blank neighbours.
  for (int r = band_top_; r < band_bottom_; ++r) {
    for (int c = 1; c <= kCols; ++c) {
      m_.vram.SetWord(r, c, m_.vram.Word(r + 1, c));
      m_.vram.SetAttr(r, c, m_.vram.Attr(r + 1, c));
    }
  }
  for (int c = 1; c <= kCols; ++c) PutCell(band_bottom_, c, 0x0020);
}

void Console::NextLine() {
  m_.cursor.col = 1;
  // Only the band's last row scrolls. Below the band the cursor steps down to kRows and then stays
  // on that row.
  if (m_.cursor.row == band_bottom_) {
    ScrollBand();
  } else if (m_.cursor.row < kRows) {
    ++m_.cursor.row;
  }
}

// A two-byte character at the cursor; one that would straddle the edge
// leaves a blank and goes to the next row.
void Console::PutKanji(unsigned char lead, unsigned char trail) {
  if (m_.cursor.col > kCols) NextLine();
  if (m_.cursor.col == kCols) {
    PutCell(m_.cursor.row, m_.cursor.col, 0x0020);
    NextLine();
  }
  uint16_t left, right;
  TextVram::KanjiWords(lead, trail, left, right);
  PutCell(m_.cursor.row, m_.cursor.col, left);
  PutCell(m_.cursor.row, m_.cursor.col + 1, right);
  m_.cursor.col += 2;
}

void Console::Print(std::string_view bytes, bool new_line) {
  size_t i = 0;
  // The trail byte of a lead byte the last print ended with: the character
  // takes the lead byte's cell again, if the cursor still stands behind it
  // and nothing has been written over it.
  const auto p = pending_;
  pending_.lead = 0;
  if (p.lead && !bytes.empty() && IsTrailByte(static_cast<unsigned char>(bytes[0])) &&
      m_.cursor.row == p.row && m_.cursor.col == p.col + 1 &&
      m_.vram.Word(p.row, p.col) == p.lead) {
    m_.cursor.col = p.col;
    PutKanji(p.lead, static_cast<unsigned char>(bytes[0]));
    i = 1;
  }
  for (; i < bytes.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    if (IsLeadByte(b) && i + 1 < bytes.size() &&
        IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
      PutKanji(b, static_cast<unsigned char>(bytes[++i]));
      continue;
    }
    if (m_.cursor.col > kCols) NextLine();
    PutCell(m_.cursor.row, m_.cursor.col, b);
    if (IsLeadByte(b) && i + 1 == bytes.size()) pending_ = {b, m_.cursor.row, m_.cursor.col};
    ++m_.cursor.col;
  }
  if (new_line) {
    if (m_.cursor.col > kCols) m_.cursor.col = kCols;  // the pending wrap is the line end
    NextLine();
  }
}

void Console::PrintUsing(std::string_view field, long value) {
  // Right-aligned in blanks; the number whole when it is wider.
  char digits[24];
  const size_t n =
      static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  std::string s(field.size() > n ? field.size() - n : 0, ' ');
  s.append(digits, n);
  Print(s);
}

void Console::Cls() {
  // Whole rows are blanked, so no character is cut in half: no cell needs
  // PutCell's look at its neighbours.
  m_.vram.FillRows(band_top_, band_bottom_, 0x0020, Attribute());
  m_.cursor.row = band_top_, m_.cursor.col = 1;
}

void Console::ViewPrint(int top, int bottom) {
  // A bad range leaves band and cursor alone, so the top never lies below the bottom in the loops
  // of Cls and ScrollBand.
  if (top < 1 || bottom > kRows || top > bottom) return;
  band_top_ = top, band_bottom_ = bottom;
  m_.cursor.row = top, m_.cursor.col = 1;
}

void Console::ViewPrintOff() { band_top_ = 1, band_bottom_ = kRows; }

void Console::Beep() { m_.backend().Bell(); }

Console::Clipboard Console::CopyToClipboard(std::string_view sjis) {
  const char* setting = std::getenv(settings::kClipboard);
  if (setting && *setting && std::string_view(setting) != settings::kClipboardOsc52)
    return Clipboard::kOff;
  std::string utf8 = Utf8(sjis);
  if (utf8.size() > settings::kClipboardLimitBytes) return Clipboard::kTooLarge;
  m_.backend().SetClipboard(utf8);
  return Clipboard::kSent;
}

int Console::Screen(int row, int col) const {
  if (row < 1 || row > kRows || col < 1 || col > kCols) return 0;
  uint16_t w = m_.vram.Word(row, col);
  if ((w >> 8) == 0) return (w & 0xFF) ? (w & 0xFF) : 0x20;
  // Undoes the VRAM form: the low seven bits plus 0x20 are the JIS high byte, and the word's high
  // byte is the JIS low byte. 0x2110 gives 0x3021, and its right half 0x2190 gives -0x3021.
  int jis = ((w & 0x7F) + 0x20) << 8 | (w >> 8);
  return TextVram::IsRightHalf(w) ? -jis : jis;
}

std::string Console::Inkey() {
  KeyboardBios& kb = m_.keyboard;
  if (!kb.Sense()) return "";
  uint16_t word = kb.Take();
  if (word >> 8 == scan::kPasted && !text_wanted_) {
    while (kb.Sense() && *kb.Sense() >> 8 == scan::kPasted) kb.Take();  // the rest of the paste
    return "";
  }
  std::string key = keys::KeyStringOf(word);
  // A two-byte character arrives from the converter as two codes in a row.
  if (key.size() == 1 && IsLeadByte(static_cast<unsigned char>(key[0]))) {
    if (auto next = kb.Sense()) {
      unsigned char trail = static_cast<unsigned char>(*next & 0xFF);
      if (IsTrailByte(trail)) {
        kb.Take();
        key.push_back(static_cast<char>(trail));
      }
    }
  }
  return key;
}

std::string Console::WaitKey() {
  for (;;) {
    std::string k = Inkey();
    if (!k.empty()) return k;
    m_.backend().WaitInput();
  }
}

namespace {

// Graphics colours 0-15, and 16: the dark grey of the PC-9801's palette.
uint8_t GraphicsColour(int colour) { return static_cast<uint8_t>(colour == 16 ? 16 : colour & 15); }

}  // namespace

void Console::GraphicsBox(int x1, int y1, int x2, int y2, int colour, bool filled) {
  uint8_t c = GraphicsColour(colour);
  if (filled)
    m_.graphics.FillBox(x1, y1, x2, y2, c);
  else
    m_.graphics.OutlineBox(x1, y1, x2, y2, c);
}

void Console::GraphicsLine(int x1, int y1, int x2, int y2, int colour) {
  m_.graphics.Line(x1, y1, x2, y2, GraphicsColour(colour));
}

}  // namespace platform
