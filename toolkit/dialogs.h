// Ready-made modal dialogs: a message box with up to three push buttons, and
// a scrolling list to pick one item from.
#pragma once
#include <string>
#include <vector>

namespace toolkit {

// style: the WindowPrint mode of the text lines; "|" ends a line. The inside
// rectangle row1, col1, row2, col2 holds the text, a separator and the
// buttons b1, b2, b3 (empty b1: one "確認" button). 1-3: the button chosen;
// 0: Escape without a "CANCEL" button, or the box could not be shown.
int Alert(int style, const std::string& text, int row1, int col1, int row2, int col2,
          const std::string& b1, const std::string& b2, const std::string& b3);

// items[0] is item 1; count items are offered (at most items.size()). The
// number of the item chosen, 0 for cancel.
int ListBox(const std::vector<std::string>& items, int count, const std::string& title);

}  // namespace toolkit
