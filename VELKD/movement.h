// The movement keys: Up and Down move the cursor line and scroll by one line
// at the edges, Page Down and Page Up move the view by 21 lines. TopLine never
// goes beyond LineCount - 20 nor below 1. After every sixth movement (fifth
// by Page Up) the keys typed ahead are discarded, so that auto-repeat stops
// soon after a key is released.
#pragma once
#include "VELKD/document_state.h"

namespace velkd {

void MoveUp(DocumentState& d);
void MoveDown(DocumentState& d);
void PageDown(DocumentState& d);
void PageUp(DocumentState& d);

}  // namespace velkd
