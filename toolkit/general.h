// The toolkit's look: screen constants, the 32 frame, mark and arrow
// characters, colour pairs, raw single-byte output and frames.
#pragma once
#include <string>
#include <string_view>

namespace toolkit {

struct ScreenInfoRecord {
  int cellHeight = 0;       // mouse units (dots) per text row: 16
  int cellWidth = 0;        // mouse units per text column: 8
  int screenMask = 0;       // mouse text-cursor screen mask: A0FFh
  int cursorMask = 0;       // mouse text-cursor cursor mask: C500h
  int shadowColour = 0;     // AttrBox code of shadows: 16; -1 draws none
};

// Filled by GeneralInit.
extern ScreenInfoRecord ScreenInfo;
// The 32-byte frame, mark and arrow set; filled by GeneralInit.
extern std::string BoxCharSet;

// Fills ScreenInfo and BoxCharSet; calling it again changes nothing.
void GeneralInit();
// Console colour for a toolkit colour pair: fore 8-15 or a non-zero back is
// reverse video.
void SetColor(int fore, int back);
// n = 0: the whole set; n = 1-32: the one character at position n.
std::string GetBoxChars(int n);
// Each byte as a single-byte cell at the cursor, in the current colour.
void PrintRaw(std::string_view text);
// A frame in the colour pair; border holds at least 9 frame characters or the
// default frame is used; fill non-zero blanks the inside.
void Box(int row1, int col1, int row2, int col2, int fore, int back, std::string_view border,
         int fill);

}  // namespace toolkit
