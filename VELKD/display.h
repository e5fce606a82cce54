// The document on screen: the 21 text rows from ScreenRows with the cursor
// line highlighted, the status numbers on row 2, the frame (bands, menu bar,
// fixed texts) and the scroll indicator on row 24.
#pragma once
#include <string>

#include "VELKD/document_state.h"

namespace velkd {

// Stores text into text row k, cut at 80 bytes or padded with blanks.
void StoreRow(DocumentState& d, int k, const std::string& text);
// Text row k gets display line first + k - 1, or blanks outside 1..LineCount.
void RefillRows(DocumentState& d, int first);
// The four status numbers and all 21 text rows.
void RedrawText(DocumentState& d);
// The bands of rows 2 and 25, the menu bar and the fixed texts.
void DrawFrame();
// Rows from line 1, TopLine = 1; CursorTextRow stays.
void ShowFirstPage(DocumentState& d);
// Discards the keys typed ahead; RepeatCount = 0.
void FlushKeyboard(DocumentState& d);

// The indicator of row 24: "↑↑▲    ▼↓↓" from column 60 on a grey box with
// raised edges and grooves between its parts.
void DrawScrollIndicator();
// The key that a press on row 24 at column col gives: Page Up, Up, Down,
// Page Down, or "" for the blank middle and the columns around it.
std::string IndicatorKey(int col);
// The key a held press on the indicator gives in this pass of the main loop:
// once at the press, then repeating while it is held, as a held key does.
std::string HeldIndicatorKey(int col);

}  // namespace velkd
