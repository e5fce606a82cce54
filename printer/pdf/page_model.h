// What a printer put on paper, page by page: every printed character in its
// cell, and the user-defined characters as their dot patterns. Positions are
// whole units of 1/1440 inch (every pitch, line spacing and dot of both
// command sets is a whole number of them), measured from the top of the page
// and from the print head's column 0.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pdf_printer {

constexpr int kInch = 1440;
constexpr int kDot = kInch / 180;       // one dot of a 24-pin head
constexpr int kCellHeight = 24 * kDot;  // the height of a character cell

// One printed character.
struct Mark {
  int x = 0, y = 0;  // the cell's top left
  int width = 0;     // the cell's width (twice as wide for double width)
  char32_t cp = 0;   // the character (0 for a user-defined one)
  int pattern = -1;  // a user-defined one: its index in Document::patterns
  int dot_left = 0;  // a user-defined one: dots of space before its columns
};

struct Page {
  int length = 11 * kInch;  // the page length in force when the page ended
  std::vector<Mark> marks;
};

// 24 columns of three bytes (top, middle, bottom), the top bit of each byte
// the upper dot.
using DotPattern = std::array<uint8_t, 72>;

struct Document {
  std::vector<Page> pages;
  std::vector<DotPattern> patterns;
  int extent = 0;                  // the right-most position the head reached
  std::vector<std::string> notes;  // what could not be printed, in words
};

}  // namespace pdf_printer
