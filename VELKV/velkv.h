// The text viewer program.
#pragma once

namespace velkv {

// Runs the viewer on the bound machine; it ends only by starting another
// program (or through an error the platform reports).
void Program();

struct ViewerState;
// The same on a record of the caller's, which outlives the run.
void Run(ViewerState& v);

}  // namespace velkv
