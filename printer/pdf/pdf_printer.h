// Print to PDF: renders the byte stream the suite sends to a PC-PR201 or an
// ESC/P printer as that printer would have printed it, on 10- or 15-inch
// continuous paper 11 inches high, one PDF page per printed page, with the
// text as real (searchable) text in a Japanese font.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace pdf_printer {

enum class CommandSet {
  kAuto,  // told from the stream's first commands
  kPcPr,  // NEC PC-PR201
  kEscP,  // Epson ESC/P with its kanji commands
};

// The command set a stream speaks, from its first command that only one of
// the two has; PC-PR201 when there is none.
CommandSet DetectCommandSet(std::string_view stream);
// The jobs of a capture (a file: destination appends every job): each starts
// at a set-up (PC-PR201's SI ESC L, ESC/P's ESC C NUL), and what comes before
// the first set-up belongs to the first job.
std::vector<std::string_view> SplitJobs(std::string_view stream);

struct RenderResult {
  std::string error;                   // "" when a complete PDF was written
  CommandSet set = CommandSet::kAuto;  // the command set read (the first job's)
  bool mixed = false;                  // jobs of both command sets
  int pages = 0;
  std::vector<std::string> notes;  // what could not be printed, in words
};

// Renders the stream into a PDF written to the open descriptor fd, or into
// pdf. With kAuto each job is read in the command set it speaks. Bad input never stops the
// rendering: what cannot be read is skipped and told in the notes.
RenderResult RenderPdf(std::string_view stream, CommandSet set, int fd);
RenderResult RenderPdf(std::string_view stream, CommandSet set, std::string& pdf);

}  // namespace pdf_printer
