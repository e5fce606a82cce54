// The viewer's reading of the suite's environment file VELK.INI.
#pragma once
#include "VELKV/viewer_state.h"

namespace velkv {

// Reads items 1-13 of VELK.INI in the current directory: item 3 is the paste
// directory, item 4 the calendar command, item 13 the printer mode; the rest
// are read and dropped. A missing or short file is the platform's error.
void ReadEnvironment(ViewerState& v);

}  // namespace velkv
