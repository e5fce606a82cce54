// Text folded into one unit per character, with where each unit's bytes begin.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/search/search.h"

namespace toolkit {

struct FoldedText {
  std::vector<uint16_t> units;
  std::vector<size_t> offsets;  // units.size() + 1 entries: the last is the text's length
};
void Fold(std::string_view s, FoldedText& out);
// The first match at or after unit from_unit.
std::optional<TextMatch> FindFolded(const FoldedText& text, const SearchPattern& p,
                                    size_t from_unit);

}  // namespace toolkit
