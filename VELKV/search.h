// Search in the viewed file: Ctrl+F asks for a text in the "検索" dialog,
// Ctrl+G and Ctrl+R find its next and previous match. A found match moves the
// page as a line jump does ("F: ジャンプ前" goes back), puts the cursor on
// its first character and shows it reversed until the next key.
#pragma once
#include "VELKV/viewer_state.h"

namespace velkv {

enum class SearchKey { kAsk, kNext, kPrevious };
void SearchCommand(ViewerState& v, SearchKey key);
// Before the next key is handled: the page without the match's mark and
// row 25 without the notice.
void ClearSearchMarks(ViewerState& v);

}  // namespace velkv
