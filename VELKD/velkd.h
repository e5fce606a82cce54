// The document program VELKD (its banner calls it RILO): the suite's manual
// VELK.DOC on screen, with contents jumps, settings and printing.
#pragma once

namespace velkd {

// Runs the program on the bound system; it ends by starting ReturnProgram
// (or VELK.EXE when the document is missing), or after the alert for a
// document that is not a text file.
void Program();

}  // namespace velkd
