/*
 * Picks the first view of the document from an optional text file. ShowStartPosition opens the
 * file and FollowStartLines shows each target as it is read, so a later line replaces the view of
 * an earlier one. If no line showed anything, the first page is shown.
 */
#include "VELKD/start_position.h"

#include <string>

#include "VELKD/display.h"
#include "VELKD/index.h"
#include "VELKD/jumps.h"
#include "VELKD/number.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"

namespace velkd {

namespace {

constexpr const char* kStartFile = "RILO.ENV";

// Follows the file's lines; true when one of them showed the document.
bool FollowStartLines(DocumentState& d, int ch) {
  platform::Dos& dos = platform::dos();
  bool shown = false;
  while (!dos.Eof(ch)) {
    std::string line = dos.LineInput(ch);
    if (!IsStartPositionLine(line)) continue;
    int32_t n = StartTarget(line);
    // LineCount may still be partial here, so the rest is indexed before the target is judged; one
    // still not below the count gives the first page.
    if (n >= d.LineCount) {
      // A target beyond the lines indexed so far ends the file's reading.
      IndexRest(d);
      if (n >= d.LineCount)
        ShowFirstPage(d);
      else
        ShowFrom(d, n);
      return true;
    }
    if (n != 0) {
      ShowFrom(d, n);
      shown = true;
    }
  }
  return shown;
}

}  // namespace

bool IsStartPositionLine(std::string_view line) { return ReadNumber(line) == 0; }

int32_t StartTarget(std::string_view line) {
  size_t hash = line.find('#');
  return hash == std::string_view::npos ? 0 : ReadLineNumber(line.substr(hash + 1));
}

void ShowStartPosition(DocumentState& d) {
  platform::Dos& dos = platform::dos();
  bool shown = false;
  if (dos.Dir(kStartFile) == kStartFile) {
    int ch = dos.FreeFile();
    dos.Open(kStartFile, platform::FileMode::kInput, ch);
    shown = FollowStartLines(d, ch);
    dos.Close(ch);
  }
  if (!shown) ShowFirstPage(d);
}

}  // namespace velkd
