// The print menu's two commands: the document B4 booklet-folded or as B5
// pages. The main loop has indexed the whole document before either runs.
#pragma once
#include "VELKD/document_state.h"

namespace velkd {

// booklet: "W B4 袋とじ印刷"; otherwise "S B5 印刷". Asks for the printer,
// runs the print dialog and, when it is confirmed, the print job; every
// window is closed at the end. The choices of the run are kept in d.Print
// and d.PrinterModel.
void PrintCommand(DocumentState& d, bool booklet);

// The alert asking for the printer's command set: button 2 is ESC/P, button
// 1 and a cancelled alert are PC-PR.
void ChoosePrinterModel(DocumentState& d);

}  // namespace velkd
