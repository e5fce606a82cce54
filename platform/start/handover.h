// The block of shared values that survives a program start, and the table of
// edited lines VELKE hands back to the main program with it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct HandOverBlock {
  int16_t HandOverMode = 0;
  std::string HandOverViewFile;
  std::string HandOverFileName;
  std::string Slot4;  // belongs to the main program
  std::string Slot5;  // belongs to the main program
  std::string ReturnProgram;
  std::vector<std::string> EditedLines;  // at most 150 entries of 80 bytes

  bool operator==(const HandOverBlock&) const = default;
};

// Byte-exact text form of the block, as carried across a program start.
std::string EncodeHandOver(const HandOverBlock& block);
// Any input that is missing, truncated or malformed gives an empty block.
HandOverBlock DecodeHandOver(std::string_view text);

}  // namespace platform
