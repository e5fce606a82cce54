// The toolkit's look: the screen constants, the 32 frame, mark and arrow
// characters and the colour pairs. The mouse module works in its screen
// constants, so they stand below it; the drawing that uses them (frames,
// rectangles) is in general.h.
#pragma once
#include <string>

namespace toolkit {

struct ScreenInfoRecord {
  int cellHeight = 0;    // mouse units (dots) per text row: 16
  int cellWidth = 0;     // mouse units per text column: 8
  int screenMask = 0;    // mouse text-cursor screen mask: A0FFh
  int cursorMask = 0;    // mouse text-cursor cursor mask: C500h
  int shadowColour = 0;  // AttrBox code of shadows: 16; -1 draws none
};

// The ScreenInfo of the bound toolkit, filled by GeneralInit.
ScreenInfoRecord& ScreenInfo();

// Fills ScreenInfo and BoxCharSet (the 32-byte frame, mark and arrow set that
// GetBoxChars gives); calling it again changes nothing.
void GeneralInit();
// Console colour for a toolkit colour pair: fore 8-15 or a non-zero back is
// reverse video.
void SetColor(int fore, int back);
// n = 0: the whole set; n = 1-32: the one character at position n.
std::string GetBoxChars(int n);

}  // namespace toolkit
