// Jumps: by the number on a table-of-contents line (Enter), to the first and
// the last line, to a typed line number, back to where the view was before
// the last jump, and to a start position. Every jump but the jump back and
// the start position first remembers the view in JumpBack.
#pragma once
#include <cstdint>

#include "VELKD/document_state.h"

namespace velkd {

// The number standing at ContentsColumn of the cursor's row (after an
// optional "@"), a line or, in page mode, a page number.
void ContentsJump(DocumentState& d);
void FirstLine(DocumentState& d);
void LastLine(DocumentState& d);
// The "行入力" dialog; the view is remembered before it opens.
void LineNumberJump(DocumentState& d);
void JumpBack(DocumentState& d);
// Shows the document from line n; near the end it stops at LineCount - 21.
void ShowFrom(DocumentState& d, int32_t n);

}  // namespace velkd
