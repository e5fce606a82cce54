// The PC-9801 keyboard scan codes the programs, the key vocabulary and the
// back ends use.
#pragma once
#include <cstdint>

namespace platform {

// PC-9801 keyboard scan codes the programs and back ends use.
namespace scan {
constexpr uint8_t kEsc = 0x00, kBackspace = 0x0E, kTab = 0x0F, kReturn = 0x1C, kSpace = 0x34,
                  kRollUp = 0x36, kRollDown = 0x37, kIns = 0x38, kDel = 0x39, kUp = 0x3A,
                  kLeft = 0x3B, kRight = 0x3C, kDown = 0x3D, kHome = 0x3E, kHelp = 0x3F, kF1 = 0x62,
                  kShiftF1 = 0x82,
                  // Not on a real keyboard: CTRL held with HOME and HELP (our End).
    kCtrlHome = 0xBE, kCtrlEnd = 0xBF,
                  // Not on a real keyboard either: a notch of the mouse
                  // wheel, which the PC-9801's mouse did not have.
    kWheelUp = 0xFC, kWheelDown = 0xFD,
                  // Characters pasted through the terminal: text for an edit
                  // field, never a key (the console drops them elsewhere).
    kPasted = 0xFE,
                  // Characters from the input method carry no key of their own.
    kNone = 0xFF;
// The scan code of the key that carries an ASCII character (letters, digits,
// punctuation, space); kNone when there is none.
uint8_t ForAscii(unsigned char c);
}  // namespace scan

}  // namespace platform
