// Search in the document: Ctrl+F asks for a text in the "検索" dialog,
// Ctrl+G and Ctrl+R find its next and previous match in all the display
// lines the document has. A found match moves the view as a jump does (F4
// goes back), puts the cursor line on it and marks it until the next key.
#pragma once
#include "VELKD/document_state.h"

namespace velkd {

enum class SearchKey { kAsk, kNext, kPrevious };
void SearchCommand(DocumentState& d, SearchKey key);
// Before the next key is handled: the rows without the mark, row 25 without
// the notice.
void ClearSearchMarks(DocumentState& d);

}  // namespace velkd
