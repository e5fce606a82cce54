// A print job of the document: the wait for a ready printer, the set-up of
// the command set, and the booklet or single-page loop, line by line, ESC
// between two lines ending it.
#pragma once
#include <cstdint>
#include <string>

#include "VELKD/document_state.h"
#include "printer/printer.h"

namespace velkd {

// Waits for the printer, then prints d.Print's range in d.Print's layout.
// Leaves its windows open; the print command closes them.
void PrintJob(DocumentState& d);

// first and last of d.Print for the job: all pages, or the page range with a
// start below 1 taken as 1 and an end beyond the last page as the last page
// (a start after the end prints nothing); without a choice yet, they stay.
void SetPrintRange(DocumentState& d);

// What the two loops need of their job.
struct PrintRun {
  DocumentState& d;
  printer::LineDrawMap map;
  printer::PrinterStops stops;
};

// Control strings and page-number lines.
void SendControl(PrintRun& run, const std::string& s);
// Display line `line` as the model prints text, a blank line outside the
// document.
void SendDisplayLine(PrintRun& run, int32_t line);
// Asked before every line: false when ESC was pressed or the printer
// failed. Other keys are dropped.
bool KeepPrinting();

// Each runs from d.Print.First + 1 to d.Print.Last, or until KeepPrinting
// says no.
void PrintBooklet(PrintRun& run);
void PrintSinglePages(PrintRun& run);

}  // namespace velkd
