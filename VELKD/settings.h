// The settings menu's three dialogs, which change the view for the rest of
// the run (nothing is written to a file), and the program's banner.
#pragma once
#include "VELKD/document_state.h"

namespace velkd {

// The column (11 to 78) where contents numbers are read; Escape or space
// sets the default 74, a value outside the range keeps the dialog open.
void ContentsColumnDialog(DocumentState& d);
// Contents numbers as line numbers or as page numbers.
void ContentsModeAlert(DocumentState& d);
// 55 or 66 lines per page.
void PageLengthAlert(DocumentState& d);
// "RILO.EXE Ver.2" and the maker's notice (Shift+F1).
void ShowBanner();

}  // namespace velkd
