// The viewer's one program-wide record, created at start and shared by every
// part of the viewer.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "printer/printer.h"

namespace velkv {

constexpr int kMaxLines = 10000;
constexpr int kPageRows = 21;
constexpr int kRowBytes = 80;
// Every read from the file is this long: a screen row and the CR behind it.
constexpr int kBlockBytes = 81;
// The viewed file stays open on this channel while it is shown.
constexpr int kFileChannel = 5;

struct PageRow {
  int16_t RowLine = 0;                                // 0 = no line on this row
  std::string RowText = std::string(kRowBytes, ' ');  // exactly 80 bytes
};

struct RangeState {
  int16_t RangeActive = 0;  // -1 while range mode is on
  int16_t RangeStartLine = 0;
  int16_t RangeEndLine = 0;
  int16_t RangeStartCol = 0;
  int16_t RangeEndCol = 0;  // exclusive; 81 marks a line to its end
};

struct ViewerState {
  std::string FileName;  // drive, directory and name, exactly as chosen
  int16_t TotalLines = 0;
  std::array<int32_t, kMaxLines + 1> LineStartTable{};  // 1-based byte positions
  std::array<PageRow, kPageRows + 1> PageRows{};        // 1..21 used
  int16_t CursorRow = 4;                                // screen rows 4..24
  int16_t CursorCol = 1;                                // screen columns 1..80
  RangeState Range;
  std::string PasteDirectory;
  std::string CalendarCommand;
  int16_t PrinterMode = 0;
  int16_t SavedTopLine = 0;
  int16_t LastJumpLine = 0;
  std::string SearchText;     // offered again by the search dialog
  bool SearchMarked = false;  // a match or a notice is shown until the next key
  int16_t BookletFlag = 0;
  printer::LineDrawMap LineDrawMap{};

  PageRow& Row(int k) { return PageRows[static_cast<size_t>(k)]; }
  // Entry n of the line table, 0 outside 1..10000.
  int32_t LineStart(int n) const {
    return n >= 1 && n <= kMaxLines ? LineStartTable[static_cast<size_t>(n)] : 0;
  }
};

}  // namespace velkv
