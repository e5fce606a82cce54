// Rectangles of the text VRAM, cell by cell, with double-byte characters kept
// whole at the edges (the buffer format is in general.h).
#include <algorithm>
#include <utility>

#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/general/general.h"
#include "toolkit/mouse/mouse.h"

namespace toolkit {

namespace {

using platform::kCols;
using platform::kRows;

constexpr uint8_t kShownBit = platform::TextVram::kShown;

platform::TextVram& Vram() { return platform::machine().vram; }

// A prefix cell, w cells and a suffix cell of two bytes each: 24 bytes for w = 10.
size_t RowBytes(int w) { return static_cast<size_t>(2 * w + 4); }
// The 4 is the two size bytes at the front and two spare bytes at the very end; 10 columns by 3
// rows take 4 + 3 * 24 = 76.
size_t BufferBytes(int w, int h) { return 4 + static_cast<size_t>(h) * RowBytes(w); }

bool OnScreen(int row1, int col1, int row2, int col2) {
  return row1 >= 1 && row2 <= kRows && col1 >= 1 && col2 <= kCols && row1 <= row2 && col1 <= col2;
}

// The cells of one buffer row: index -1 is the prefix, w the suffix.
struct BufferRow {
  std::string& b;
  size_t base;
  // i runs from -1 to w; the offset of 2 puts the prefix exactly at base.
  void Put(int i, uint8_t first, uint8_t second) {
    b[base + 2 + 2 * i] = static_cast<char>(first);
    b[base + 3 + 2 * i] = static_cast<char>(second);
  }
};
struct ConstBufferRow {
  const std::string& b;
  size_t base;
  uint8_t First(int i) const { return static_cast<uint8_t>(b[base + 2 + 2 * i]); }
  uint8_t Second(int i) const { return static_cast<uint8_t>(b[base + 3 + 2 * i]); }
};

uint16_t HalfWord(uint8_t low, uint8_t high) { return static_cast<uint16_t>(high << 8 | low); }

// Clearing comes first so that a double-byte character cut by col1 or col2 leaves no stray half
// outside. Colour 4 becomes code 64, which is red in reverse video.
void BlankRow(int row, int col1, int col2, int colour) {
  platform::Console& con = platform::console();
  VramClearRect(row, col1, row, col2);
  con.Locate(row, col1);
  con.Print(std::string(static_cast<size_t>(col2 - col1 + 1), ' '));
  AttrBox(row, col1, row, col2, colour * 16);
}

// Going through a buffer carries characters that straddle col1 or col2 across whole, by way of the
// prefix and suffix cells.
void MoveRow(int from, int to, int col1, int col2) {
  std::string row;
  GetBackground(from, col1, from, col2, row);
  PutBackground(to, col1, row);
}

}  // namespace

void VramSaveRect(int row1, int col1, int row2, int col2, std::string& buffer) {
  int w = col2 - col1 + 1, h = row2 - row1 + 1;
  // A rectangle off the screen or a short buffer leaves the buffer as it was.
  if (!OnScreen(row1, col1, row2, col2) || buffer.size() < BufferBytes(w, h)) return;
  platform::TextVram& v = Vram();
  buffer[0] = static_cast<char>(w - 1);
  buffer[1] = static_cast<char>(h - 1);
  for (int r = 0; r < h; ++r) {
    BufferRow out{buffer, 2 + static_cast<size_t>(r) * RowBytes(w)};
    // Only the prefix is reset here; the suffix keeps what the caller filled in unless a left half
    // in the last column needs it.
    out.Put(-1, 0, 0);
    int row = row1 + r;
    for (int i = 0; i < w;) {
      int col = col1 + i;
      uint16_t word = v.Word(row, col);
      uint8_t low = word & 0xFF, high = word >> 8, attr = v.Attr(row, col);
      if (high == 0) {
        // A secret cell (bit 0 clear) would read back as a left half; it is
        // kept as a shown one.
        out.Put(i, low, attr | kShownBit);
        ++i;
      } else if (low & 0x80) {
        // Right half first: its left half lies one column to the left.
        out.Put(i - 1, low & 0x7F, attr & ~kShownBit);
        // At i = 0 the left half just stored went into the prefix, so the character is complete
        // although its first column lies outside the rectangle.
        out.Put(i, high, 0);
        ++i;
      } else {
        // A left half is marked by a clear bit 0 with other attribute bits still set, so an
        // attribute with no other bits needs the special cases below.
        uint8_t kind = attr & ~kShownBit;
        if (kind == 0 && i + 1 < w) {
          // Attribute 01h leaves no mark of a left half; stored as a
          // single-byte cell followed by a right half, which restores the
          // same character and attribute.
          out.Put(i, low, kShownBit);
        } else if (kind == 0) {
          out.Put(i, ' ', kShownBit);  // cannot be told apart: kept as a blank
          // This is the last column, and restoring never starts from the suffix, so the right half
          // could not be found again.
          break;
        } else {
          out.Put(i, low, kind);
        }
        // For a left half in the last column, i + 1 is w and this fills the suffix.
        out.Put(i + 1, high, 0);
        i += 2;
      }
    }
  }
}

// Cells are decoded by their second byte: bit 0 set is a single-byte cell, any other non-zero
// value a left half, zero a right half. Nothing is clipped here, and edge characters are also
// written one column outside the rectangle.
void VramRestoreRect(int row, int col, const std::string& buffer) {
  if (buffer.size() < 2) return;
  int w = static_cast<uint8_t>(buffer[0]) + 1, h = static_cast<uint8_t>(buffer[1]) + 1;
  if (buffer.size() < BufferBytes(w, h) - 2) return;  // the spare bytes are never read
  platform::TextVram& v = Vram();
  for (int r = 0; r < h; ++r) {
    ConstBufferRow in{buffer, 2 + static_cast<size_t>(r) * RowBytes(w)};
    int y = row + r;
    for (int i = 0; i < w;) {
      int x = col + i;
      uint8_t first = in.First(i), second = in.Second(i);
      if (second & kShownBit) {
        v.SetWord(y, x, first);
        v.SetAttr(y, x, second);
        ++i;
      } else if (second != 0) {
        uint8_t high = in.First(i + 1);
        uint8_t attr = second | kShownBit;
        v.SetWord(y, x, HalfWord(first, high));
        // Both columns hold the same character word; bit 7 of the low byte marks the right one.
        v.SetWord(y, x + 1, HalfWord(first | 0x80, high));
        v.SetAttr(y, x, attr);
        v.SetAttr(y, x + 1, attr);
        i += 2;
      } else {
        // Reached for a right half in the first column, whose left half is in the prefix, and for
        // one stored after a single-byte cell because its attribute was 01h. In the second case
        // the cell just written at x - 1 is replaced by the proper left half.
        uint8_t low = in.First(i - 1);
        uint8_t attr = in.Second(i - 1) | kShownBit;
        v.SetWord(y, x - 1, HalfWord(low, first));
        v.SetWord(y, x, HalfWord(low | 0x80, first));
        v.SetAttr(y, x - 1, attr);
        v.SetAttr(y, x, attr);
        ++i;
      }
    }
  }
}

// Clips to the screen and changes codes only, not attributes. Clearing columns 11-20 when a
// double-byte character stands in 10-11 also blanks column 10, as half a character must not
// remain.
void VramClearRect(int row1, int col1, int row2, int col2) {
  platform::TextVram& v = Vram();
  row1 = std::max(row1, 1), col1 = std::max(col1, 1);
  row2 = std::min(row2, kRows), col2 = std::min(col2, kCols);
  for (int row = row1; row <= row2; ++row) {
    for (int col = col1; col <= col2; ++col) {
      uint16_t word = v.Word(row, col);
      if (platform::TextVram::IsRightHalf(word)) v.SetWord(row, col - 1, 0x0020);
      if (platform::TextVram::IsLeftHalf(word)) v.SetWord(row, col + 1, 0x0020);
      v.SetWord(row, col, 0x0020);
    }
  }
}

unsigned char AttrOfColourCode(int colourCode) {
  int v = colourCode;
  // With a background the foreground is dropped and the background is shown in reverse: 80 (5 *
  // 16) becomes 13, that is blue, red and reverse. The shadow code 16 becomes 9, blue and reverse.
  if (v & 0xF0) v = ((v & 0xFF) >> 4) + 8;
  unsigned char attr = kShownBit;
  if (v & 1) attr |= platform::TextVram::kBlue;
  if (v & 2) attr |= platform::TextVram::kGreen;
  if (v & 4) attr |= platform::TextVram::kRed;
  if (v & 8) attr |= platform::TextVram::kReverse;
  return attr;
}

// Recolours without touching the characters; corners off the screen are clipped, not refused.
void AttrBox(int row1, int col1, int row2, int col2, int colourCode) {
  platform::TextVram& v = Vram();
  unsigned char attr = AttrOfColourCode(colourCode);
  row1 = std::max(row1, 1), col1 = std::max(col1, 1);
  row2 = std::min(row2, kRows), col2 = std::min(col2, kCols);
  for (int row = row1; row <= row2; ++row)
    for (int col = col1; col <= col2; ++col) v.SetAttr(row, col, attr);
}

void GetBackground(int row1, int col1, int row2, int col2, std::string& buffer) {
  MouseHide();
  if (!OnScreen(row1, col1, row2, col2)) return;
  // The spaces give VramSaveRect its required size and are the default content of the suffix
  // cells.
  buffer.assign(BufferBytes(col2 - col1 + 1, row2 - row1 + 1), ' ');
  VramSaveRect(row1, col1, row2, col2, buffer);
}

void PutBackground(int row, int col, const std::string& buffer) {
  MouseHide();
  if (row < 1 || row > kRows || col < 1 || col > kCols || buffer.size() < 2) return;
  int w = static_cast<uint8_t>(buffer[0]) + 1, h = static_cast<uint8_t>(buffer[1]) + 1;
  // This must come before the restore: it blanks the outer halves of characters now cut by the
  // edges, and run afterwards it would wipe the restored text together with the halves written
  // outside.
  VramClearRect(row, col, row + h - 1, col + w - 1);
  VramRestoreRect(row, col, buffer);
}

void ClearRect(int row1, int col1, int row2, int col2) {
  MouseHide();
  // A rectangle partly off the screen is ignored, where VramClearRect would clip it.
  if (OnScreen(row1, col1, row2, col2)) VramClearRect(row1, col1, row2, col2);
}

void ScrollArea(int row1, int col1, int row2, int col2, int lines, int colour) {
  MouseHide();
  if (row1 > row2) std::swap(row1, row2);
  if (col1 > col2) std::swap(col1, col2);
  // Row 1 never scrolls; corners given in reverse order have already been put right.
  if (row1 < 2 || !OnScreen(row1, col1, row2, col2)) return;
  int height = row2 - row1 + 1;
  int n = lines < 0 ? -lines : lines;
  // With n equal to the height no row is left to move, and the blanking loop covers the whole
  // rectangle.
  if (n > height || lines == 0) n = height;  // nothing outside the rectangle moves
  if (lines < 0) {
    // Moving down starts at the bottom so that no row is overwritten before it is copied: for rows
    // 5-10 and lines = -2, 8 goes to 10 first and 5 to 7 last, then 5 and 6 are blanked.
    for (int r = row2 - n; r >= row1; --r) MoveRow(r, r + n, col1, col2);
    for (int r = row1; r < row1 + n; ++r) BlankRow(r, col1, col2, colour);
  } else {
    // Moving up starts at the top for the same reason: with lines = 2, rows 7-10 go to 5-8 and
    // 9-10 are blanked.
    for (int r = row1 + n; r <= row2; ++r) MoveRow(r, r - n, col1, col2);
    for (int r = row2 - n + 1; r <= row2; ++r) BlankRow(r, col1, col2, colour);
  }
}

int KanjiCheck(std::string_view text, int pos) {
  if (pos < 1 || pos > static_cast<int>(text.size())) return 0;
  // The scan has to start at the first byte, because a second byte can have the value of a lead
  // byte. For a two-byte character followed by "A", positions 1, 2 and 3 give 1, 2 and -1.
  for (int i = 1; i <= pos; ++i) {
    if (!platform::IsLeadByte(static_cast<unsigned char>(text[i - 1]))) {
      if (i == pos) return -1;
    } else {
      // A lead byte at the very end of the text still gives 1, with no second byte following.
      if (i == pos) return 1;
      if (++i == pos) return 2;
    }
  }
  return 0;
}

}  // namespace toolkit
