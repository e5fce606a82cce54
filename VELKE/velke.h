// VELKE, the editor launcher: runs the outside editor or viewer named in
// VELK.INI on a file of the suite (or offers VELKV as viewer), hands the edited
// work file TEMP.TMP back with the hand-over block, and starts VELK.EXE again.
#pragma once

namespace velke {

// Runs the program on the bound system; it ends by starting another program
// (or through an error the platform reports).
void Program();

}  // namespace velke
