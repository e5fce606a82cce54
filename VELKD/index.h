// The document's display-line index: LineTable is built incrementally from
// the open document (a first pass of about 550 display lines at start-up,
// the rest when a command needs it), and display lines are read back from the
// file when they are shown.
#pragma once
#include <string>

#include "VELKD/document_state.h"

namespace velkd {

// The first call opens the document (name) on its two channels and indexes up
// to about 550 display lines; each later call indexes the rest. Every call
// blanks ScreenRows; callers refill them. A document that is not a text file
// (a NUL byte, or an invalid-argument error while indexing) ends the program
// after an alert.
void IndexDocument(DocumentState& d, const std::string& name);
// True when the line channel has reached the end of the document.
bool FullyIndexed(DocumentState& d);
// Indexes the rest of the document when it is not fully indexed yet, and
// refills the rows from TopLine.
void IndexRest(DocumentState& d);

// When the byte at entry `entry` is not first, the first byte of the
// logical line that starts there, the entry moves to the first such byte
// from two bytes before it on; it stays when the end of the file comes
// first.
void Resynchronise(DocumentState& d, int entry, char first);

// The text of display line i (1 to LineCount), tabs expanded.
std::string ReadDisplayLine(const DocumentState& d, int i);

// Whether display line i is a piece of a longer line of the document: the
// line goes on in display line i + 1.
bool DisplayLineWraps(const DocumentState& d, int i);

// Page of a display line and its line within the page.
int PageOfLine(const DocumentState& d, int line);
int LineInPage(const DocumentState& d, int line);

}  // namespace velkd
