// The general module's part of the toolkit record: ScreenInfo and BoxCharSet.
// For the look's sources and the toolkit record.
#pragma once
#include <string>

#include "toolkit/general/look/look.h"

namespace toolkit::general_detail {

inline constexpr ScreenInfoRecord kScreenInfo{16, 8, 0xA0FF, 0xC500, 16};

// Single-line frame and separator ends, marks, block and arrows, then a
// plain-character frame and three spares.
inline constexpr char kBoxChars[] =
    "\x98\x95\x99"
    "\x96\x20\x96"
    "\x9A\x95\x9B"
    "\x93\x95\x92"
    "\xE0\xED\x2A"
    "\xDB\x1E\x1F"
    "\x1C\x1D"
    "+-+"
    "| |"
    "+-+"
    "+-+";

// Set up front as well as by GeneralInit, so that the mouse and frame code
// never meet zeros.
struct GeneralState {
  ScreenInfoRecord screenInfo = kScreenInfo;
  std::string boxCharSet = kBoxChars;
};

}  // namespace toolkit::general_detail
