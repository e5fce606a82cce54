// The column rule that cuts a logical line of the document into display lines
// of at most 80 screen columns, and the text a display line shows. Pure
// functions over bytes, shared by the indexer and the manual's generator.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace velkd {

constexpr int kDisplayColumns = 80;
constexpr int kTabColumns = 6;

// One past the last byte of the display line that starts at byte `start` of
// a logical line (without its line end). A tab takes 6 columns, every other
// byte one, a two-byte character two. The display line ends after its 80th
// column; a tab that reaches beyond column 80, or stands at column 81, is its
// last byte. A two-byte character that would take columns 80 and 81 starts
// the next display line, so no character is ever cut in two.
size_t DisplayLineEnd(std::string_view line, size_t start);

// What a display line shows: its bytes with the first LF and the first CR
// removed and tabs, from the left, as 6 blanks until the text is longer
// than 80 bytes.
std::string DisplayText(std::string piece);

}  // namespace velkd
