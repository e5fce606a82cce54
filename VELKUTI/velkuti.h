// VELKUTI, the data-file maintenance utility: shows a banner, takes the data
// file's name from VELK.INI and runs the outside repair or compaction tool on
// it from a three-item menu.
#pragma once

namespace velkuti {

// Runs the program on the bound system; it ends by starting another program
// (or through an error the platform reports).
void Program();

}  // namespace velkuti
