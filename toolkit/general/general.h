// The general module of the toolkit: the text-screen rectangle primitives,
// the toolkit's look (screen constants, box characters and colours, in the
// look room below the mouse module, which needs them), frames and the
// keyboard as the toolkit reads it.
#pragma once
#include <string>
#include <string_view>

#include "toolkit/general/look/look.h"

namespace toolkit {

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

// Raw single-byte output and frames, in the look's colours and characters
// (the look itself is in toolkit/general/look/look.h).
// Each byte as a single-byte cell at the cursor, in the current colour.
void PrintRaw(std::string_view text);
// A frame in the colour pair; border holds at least 9 frame characters or the
// default frame is used; fill non-zero blanks the inside.
void Box(int row1, int col1, int row2, int col2, int fore, int back, std::string_view border,
         int fill);

// The keyboard BIOS as the toolkit uses it: the shift keys and the key-top
// letter of a key struck while GRPH is held (the menu's access letters).

// -1 if the shift key for (bit AND 15) is down, else 0: 0 and 1 SHIFT,
// 2 CTRL, 3 GRPH, 4 and 8 kana, 6 CAPS, 5, 7 and 9-15 status bits 5, 6, 7.
int GetShiftState(int bit);
// The ASCII code of the key-top character of the waiting key, which is taken
// from the buffer; 0 when no key waits or the key has no letter or digit.
int GrphKeyCode();
// GrphKeyCode as a key string: "" for 0, else the one character.
std::string AltToASCII(const std::string& key = "");

}  // namespace toolkit
