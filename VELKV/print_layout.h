// The two page layouts of a print run, line by line to the printer.
#pragma once
#include <cstdint>
#include <string>

#include "VELKV/viewer_state.h"
#include "printer/printer.h"

namespace velkv {

// What a layout needs of its run.
struct PrintRun {
  ViewerState& v;
  int16_t model;  // the command set of the set-up and the text lines
  printer::PrinterStops stops;
};

// Asked before every printed line: false when ESC was pressed or the printer
// failed, which ends the run there. Other keys are dropped.
bool KeepPrinting();

// Each ends after the last line of the range, or where KeepPrinting said no.
void PrintNormal(PrintRun& run);
void PrintBooklet(PrintRun& run);

}  // namespace velkv
