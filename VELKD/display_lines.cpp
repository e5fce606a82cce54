#include "VELKD/display_lines.h"

#include <algorithm>

#include "platform/text/sjis.h"

namespace velkd {

size_t DisplayLineEnd(std::string_view line, size_t start) {
  // A rest of at most 80 bytes without a tab fits whole.
  std::string_view rest = line.substr(std::min(start, line.size()));
  if (rest.size() <= static_cast<size_t>(kDisplayColumns) &&
      rest.find('\t') == std::string_view::npos)
    return line.size();
  int col = 0;  // columns taken so far
  size_t i = start;
  while (i < line.size()) {
    unsigned char b = static_cast<unsigned char>(line[i]);
    if (col >= kDisplayColumns) return b == '\t' ? i + 1 : i;
    if (b == '\t') {
      col += kTabColumns;
      ++i;
      if (col > kDisplayColumns) return i;
      continue;
    }
    // A lead byte makes a character with the next byte only when that is a
    // trail byte: the console draws the pair the same way.
    bool two = platform::IsLeadByte(b) && i + 1 < line.size() &&
               platform::IsTrailByte(static_cast<unsigned char>(line[i + 1]));
    if (two) {
      if (col == kDisplayColumns - 1) return i;
      col += 2;
      i += 2;
    } else {
      col += 1;
      i += 1;
    }
  }
  return line.size();
}

std::string DisplayText(std::string piece) {
  if (size_t lf = piece.find('\n'); lf != std::string::npos) piece.erase(lf, 1);
  if (size_t cr = piece.find('\r'); cr != std::string::npos) piece.erase(cr, 1);
  for (size_t tab = piece.find('\t'); tab != std::string::npos && piece.size() <= kDisplayColumns;
       tab = piece.find('\t', tab))
    piece.replace(tab, 1, std::string(kTabColumns, ' '));
  return piece;
}

}  // namespace velkd
