/*
 * Translates between keyboard BIOS words, scan codes and the letters of extended keys. One
 * constant table, built at compile time, is searched linearly in both directions, so the two
 * lookups cannot disagree. The key string of a BIOS word uses the scan-to-letter lookup only when
 * the word has no character code.
 */
#include "platform/text/keys.h"

#include <array>

#include "platform/text/scan_codes.h"

namespace platform::keys {

namespace {

struct Extended {
  uint8_t scan;
  char letter;
};

// Every extended key with its letter: the cursor and editing keys, the wheel,
// then f1-f10 (letters 59-68) and SHIFT + f1-f10 (84-93).
constexpr std::array<Extended, 35> kTable = [] {
  std::array<Extended, 35> t{{{scan::kUp, 'H'},
                              {scan::kDown, 'P'},
                              {scan::kLeft, 'K'},
                              {scan::kRight, 'M'},
                              {scan::kRollUp, 'Q'},    // page down
                              {scan::kRollDown, 'I'},  // page up
                              {scan::kIns, 'R'},
                              {scan::kDel, 'S'},
                              {scan::kHome, 'G'},
                              {scan::kHelp, 'O'},  // End
                              {scan::kTab, 0x0F},  // Shift+Tab
                              {scan::kCtrlHome, 0x77},
                              {scan::kCtrlEnd, 0x75},
                              {scan::kWheelUp, '\xF8'},
                              {scan::kWheelDown, '\xF9'}}};
  // The 15 entries above fill slots 0-14; f1-f10 take 15-24 and their shifted forms 25-34. A new
  // entry above must move both offsets and the array size.
  for (int i = 0; i < 10; ++i) {
    t[15 + i] = {static_cast<uint8_t>(scan::kF1 + i), static_cast<char>(';' + i)};
    t[25 + i] = {static_cast<uint8_t>(scan::kShiftF1 + i), static_cast<char>('T' + i)};
  }
  return t;
}();

}  // namespace

char ScanLetter(uint8_t scan_code) {
  for (const Extended& e : kTable)
    if (e.scan == scan_code) return e.letter;
  return 0;
}

uint8_t ScanOfLetter(char letter) {
  // 0 is the answer ScanLetter gives for a key without a letter, so it leads back to no key.
  if (letter == 0) return scan::kNone;
  for (const Extended& e : kTable)
    if (e.letter == letter) return e.scan;
  return scan::kNone;
}

std::string KeyStringOf(uint16_t bios_key) {
  uint8_t code = static_cast<uint8_t>(bios_key & 0xFF);
  uint8_t scan_code = static_cast<uint8_t>(bios_key >> 8);
  // The code wins over the scan: Tab with code 09h returns here, and scan 0Fh becomes Shift+Tab
  // only with code 0. The word 3A00h goes on to give 00h and 'H'.
  if (code != 0) return std::string(1, static_cast<char>(code));
  char letter = ScanLetter(scan_code);
  if (letter == 0) return std::string(1, '\0');
  return std::string{'\0', letter};
}

}  // namespace platform::keys
