// The keyboard BIOS as the toolkit uses it: the shift keys and the key-top
// letter of a key struck while GRPH is held (the menu's access letters).
#pragma once
#include <string>

namespace toolkit {

// -1 if the shift key for (bit AND 15) is down, else 0: 0 and 1 SHIFT,
// 2 CTRL, 3 GRPH, 4 and 8 kana, 6 CAPS, 5, 7 and 9-15 status bits 5, 6, 7.
int GetShiftState(int bit);
// The ASCII code of the key-top character of the waiting key, which is taken
// from the buffer; 0 when no key waits or the key has no letter or digit.
int GrphKeyCode();
// GrphKeyCode as a key string: "" for 0, else the one character.
std::string AltToASCII(const std::string& key = "");

}  // namespace toolkit
