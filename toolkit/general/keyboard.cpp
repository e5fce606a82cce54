#include <cstdint>

#include "platform/dos/system.h"
#include "toolkit/general/general.h"

namespace toolkit {

namespace {

// Shift-byte masks by (bit AND 15).
constexpr uint8_t kShiftMasks[16] = {0x01, 0x01, 0x10, 0x08, 0x04, 0x20, 0x02, 0x40,
                                     0x04, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

// Key tops by scan code; only the scan code counts, never the code the BIOS
// gives with GRPH (a graphic symbol).
char KeyTop(int scan) {
  static const char kRowQ[] = "QWERTYUIOP";  // 10h-19h
  static const char kRowA[] = "ASDFGHJKL";   // 1Dh-25h
  static const char kRowZ[] = "ZXCVBNM";     // 29h-2Fh
  // Numeric keypad 40h-4Eh; the keys for '/' and '*' give nothing.
  static const char kPad[] = {'-', 0,   '7', '8', '9', 0,   '4', '5',
                              '6', '+', '1', '2', '3', '=', '0'};
  if (scan >= 0x10 && scan <= 0x19) return kRowQ[scan - 0x10];
  if (scan >= 0x1D && scan <= 0x25) return kRowA[scan - 0x1D];
  if (scan >= 0x29 && scan <= 0x2F) return kRowZ[scan - 0x29];
  if (scan >= 0x40 && scan <= 0x4E) return kPad[scan - 0x40];
  return 0;
}

}  // namespace

int GetShiftState(int bit) {
  uint8_t mask = kShiftMasks[bit & 15];
  return (platform::machine().keyboard.ShiftByte() & mask) ? -1 : 0;
}

int GrphKeyCode() {
  platform::KeyboardBios& kb = platform::machine().keyboard;
  std::optional<uint16_t> waiting = kb.Sense();
  if (!waiting) return 0;
  int scan = *waiting >> 8;
  kb.Take();
  return static_cast<unsigned char>(KeyTop(scan));
}

std::string AltToASCII(const std::string& /*key*/) {
  int code = GrphKeyCode();
  if (code == 0) return "";
  return std::string(1, static_cast<char>(code));
}

}  // namespace toolkit
