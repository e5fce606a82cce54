// The print menu's two commands: the document B4 booklet-folded or as B5
// pages. The main loop has indexed the whole document before either runs.
#pragma once
#include "VELKD/document_state.h"

namespace velkd {

// booklet: "W B4 袋とじ印刷"; otherwise "S B5 印刷". The choices of the run
// are kept in d.Print and d.PrinterModel.
void PrintCommand(DocumentState& d, bool booklet);

}  // namespace velkd
