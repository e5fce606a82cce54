// The print dialog "プリント": all pages or a page range with its two page
// fields, page numbers printed at the foot of the pages or not, and the paper,
// page length and printer lines of the coming job.
#pragma once
#include <cstdint>
#include <string_view>

#include "VELKD/document_state.h"

namespace velkd {

// The dialog's focus: the current button and the current edit field
// (handles; 0 = none). Normally exactly one of them is set.
struct PrintFocus {
  int button = 1;
  int field = 0;
  bool operator==(const PrintFocus&) const = default;
};

enum class PrintDialogEnd { kOpen, kConfirmed, kCancelled };

// Opens window 1 with its check boxes, page fields, push buttons, frames and
// texts; the page fields show d.Print's start and end pages.
void OpenPrintDialog(const DocumentState& d);
// Acts on one event of the open dialog (a WindowEvent code; detail is the
// button or edit-field handle of a click): moves the focus and toggles the
// check boxes.
PrintDialogEnd PrintDialogEvent(PrintFocus& focus, int event, int detail);
// A typed page number: the number the text begins with, rounded; one beyond
// 16 bits is held at the nearest 16-bit value.
int16_t PageNumberOf(std::string_view text);

// Runs the dialog. Confirmed: the boxes checked become the range mode, pages
// and page-number choice of d.Print (an unchecked pair keeps the previous
// choice), the window stays open and true is returned. Cancelled: the
// window is closed and nothing changes.
bool PrintDialog(DocumentState& d);

}  // namespace velkd
