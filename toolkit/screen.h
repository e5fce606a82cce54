// Text-screen rectangles: save, restore, blank and recolour rectangles of the
// text VRAM with double-byte characters kept whole at the edges.
//
// BackgroundBuffer (shared by windows, pull-down menus and list boxes):
//   byte 0: width - 1, byte 1: height - 1, then per row 2 * width + 4 bytes:
//   a prefix cell, the width cells, a suffix cell and two spare bytes.
//   A cell is two bytes (first, second):
//     single-byte cell: (code, attribute)            attribute has bit 0 set
//     left half:        (low byte, attribute - bit 0) second byte non-zero
//     right half:       (high byte, 00h)
//   The prefix holds the left half of a character whose right half is the
//   row's first cell (00h 00h otherwise); the suffix the right half of one
//   whose left half is the row's last cell (two spaces otherwise).
#pragma once
#include <string>
#include <string_view>

namespace toolkit {

// Low-level routines on the text VRAM; 1-based corners, no range checks and
// no mouse handling. buffer must already have 4 + h * (2w + 4) bytes.
void VramSaveRect(int row1, int col1, int row2, int col2, std::string& buffer);
void VramRestoreRect(int row, int col, const std::string& buffer);
void VramClearRect(int row1, int col1, int row2, int col2);
// colourCode = foreground + 16 * background (0-255).
void AttrBox(int row1, int col1, int row2, int col2, int colourCode);

// The attribute byte that AttrBox writes for colourCode.
unsigned char AttrOfColourCode(int colourCode);

// Checked wrappers; each hides the mouse cursor first and leaves it hidden.
void GetBackground(int row1, int col1, int row2, int col2, std::string& buffer);
void PutBackground(int row, int col, const std::string& buffer);
void ClearRect(int row1, int col1, int row2, int col2);
// lines > 0 scrolls up, < 0 down, 0 blanks; uncovered rows get colour * 16.
void ScrollArea(int row1, int col1, int row2, int col2, int lines, int colour);

// Byte pos (1-based) of text: -1 one-byte character, 1 first byte of a
// two-byte character, 2 its second byte, 0 pos outside the text.
int KanjiCheck(std::string_view text, int pos);

}  // namespace toolkit
