// The key vocabulary: key strings as the console's key read gives them and the
// toolkit and programs pass them around, and the one table between PC-9801
// scan codes and the letters of extended keys.
//
// A key string is "" for no key, one byte for an ordinary key, or 00h and a
// scan letter for an extended key.
#pragma once
#include <cstdint>
#include <string>

namespace platform::keys {

inline const std::string kNone;
inline const std::string kEnter = "\r", kEsc = "\x1b", kSpace = " ", kTab = "\t",
                         kBackspace = "\x08";
inline const std::string kUp{"\0H", 2}, kDown{"\0P", 2}, kLeft{"\0K", 2}, kRight{"\0M", 2};
// ROLL DOWN and ROLL UP.
inline const std::string kPageUp{"\0I", 2}, kPageDown{"\0Q", 2};
// HOME and HELP (End), also with CTRL held.
inline const std::string kHome{"\0G", 2}, kEnd{"\0O", 2}, kCtrlHome{"\0w", 2}, kCtrlEnd{"\0u", 2};
// A notch of the mouse wheel, away from the user (up) or towards.
inline const std::string kWheelUp{"\0\xF8", 2}, kWheelDown{"\0\xF9", 2};
inline const std::string kIns{"\0R", 2}, kDel{"\0S", 2}, kShiftTab{"\0\x0F", 2};
inline const std::string kF1{"\0;", 2}, kF2{"\0<", 2}, kF3{"\0=", 2}, kF4{"\0>", 2}, kF5{"\0?", 2},
    kF6{"\0@", 2}, kF7{"\0A", 2}, kF8{"\0B", 2}, kF9{"\0C", 2}, kF10{"\0D", 2};
inline const std::string kShiftF1{"\0T", 2}, kShiftF2{"\0U", 2}, kShiftF3{"\0V", 2},
    kShiftF4{"\0W", 2}, kShiftF5{"\0X", 2}, kShiftF6{"\0Y", 2}, kShiftF7{"\0Z", 2},
    kShiftF8{"\0[", 2}, kShiftF9{"\0\\", 2}, kShiftF10{"\0]", 2};

// The letter of an extended key by its scan code; 0 for a key without one.
char ScanLetter(uint8_t scan_code);
// The scan code of an extended key's letter; scan::kNone for an unknown letter.
uint8_t ScanOfLetter(char letter);

// The key string of a keyboard BIOS word (scan << 8 | code), without combining
// a two-byte character's halves: the code as one byte, else 00h and the scan
// letter (00h alone for an extended key without one).
std::string KeyStringOf(uint16_t bios_key);

}  // namespace platform::keys
