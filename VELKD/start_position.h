// The optional start-position file RILO.ENV: the document is first shown
// from the line that the last usable line of the file names.
#pragma once
#include <cstdint>
#include <string_view>

#include "VELKD/document_state.h"

namespace velkd {

// A line counts when the number at its start is 0 (it does not begin, after
// blanks, with a non-zero number); lines that begin with one are ignored.
bool IsStartPositionLine(std::string_view line);
// The number after the line's first "#", rounded; 0 without a "#".
int32_t StartTarget(std::string_view line);

// Reads RILO.ENV in the current directory, when there is one, and shows the
// document from its start position; the first page when it names none.
void ShowStartPosition(DocumentState& d);

}  // namespace velkd
