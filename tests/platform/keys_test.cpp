// The named key strings against the one scan-letter table.
#include "platform/text/keys.h"

#include <gtest/gtest.h>

#include "platform/machine/keyboard_bios.h"

namespace platform::keys {
namespace {

// Goes round the table both ways: the letter after the 00h byte gives a scan code, and that scan
// code with a zero character code must give the same string back.
TEST(Keys, EveryNamedExtendedKeyHasItsScanCode) {
  const std::string* named[] = {&kUp,       &kDown,    &kLeft,     &kRight,   &kPageUp,  &kPageDown,
                                &kHome,     &kEnd,     &kCtrlHome, &kCtrlEnd, &kIns,     &kDel,
                                &kShiftTab, &kF1,      &kF2,       &kF3,      &kF4,      &kF5,
                                &kF6,       &kF7,      &kF8,       &kF9,      &kF10,     &kShiftF1,
                                &kShiftF2,  &kShiftF3, &kShiftF4,  &kShiftF5, &kShiftF6, &kShiftF7,
                                &kShiftF8,  &kShiftF9, &kShiftF10};
  for (const std::string* k : named) {
    ASSERT_EQ(k->size(), 2u);
    EXPECT_EQ((*k)[0], '\0');
    uint8_t scan_code = ScanOfLetter((*k)[1]);
    ASSERT_NE(scan_code, scan::kNone) << testing::PrintToString(*k);
    // The scan code is the high byte and the character code the low one, as in the word the
    // keyboard BIOS returns.
    EXPECT_EQ(KeyStringOf(static_cast<uint16_t>(scan_code << 8)), *k);
  }
}

TEST(Keys, WhatTheTableDoesNotHold) {
  EXPECT_EQ(ScanOfLetter('x'), scan::kNone);
  EXPECT_EQ(ScanOfLetter('\0'), scan::kNone);
  EXPECT_EQ(ScanLetter(scan::kReturn), 0);
  // An extended key without a letter reads as 00h alone; a code as its byte.
  EXPECT_EQ(KeyStringOf(scan::kReturn << 8), std::string(1, '\0'));
  // The low byte is 0Dh, not zero, so it alone makes the string and the scan code is ignored.
  EXPECT_EQ(KeyStringOf(scan::kReturn << 8 | 0x0D), kEnter);
  EXPECT_EQ(KeyStringOf(scan::kF1 << 8), kF1);
  // Shift+F10 is reached by counting nine on from Shift+F1, which relies on consecutive scan
  // codes.
  EXPECT_EQ(KeyStringOf((scan::kShiftF1 + 9) << 8), kShiftF10);
}

}  // namespace
}  // namespace platform::keys
