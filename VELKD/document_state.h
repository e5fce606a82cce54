// The document program's one program-wide record, created at its start and
// shared by every part of VELKD. None of it is saved: every start begins with
// 55 lines per page, line-number contents and contents column 74.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace velkd {

// LineTable has entries 1 to 5000; entry LineCount + 1 always holds the end
// of the last indexed display line, so at most 4999 display lines exist.
constexpr int kTableEntries = 5000;
constexpr int kMaxDisplayLines = kTableEntries - 1;
// The first indexing pass stops once it has this many display lines.
constexpr int kFirstPassLines = 550;
constexpr int kTextRows = 21;
constexpr int kRowBytes = 80;
constexpr int kDefaultContentsColumn = 74;
constexpr int kMinContentsColumn = 11, kMaxContentsColumn = 78;
// The document stays open twice for the whole run: for its logical lines and
// for bytes at positions.
constexpr int kLineChannel = 1, kByteChannel = 2;

// Where the view was before the last jump (both 0 before the first one).
struct JumpBackPlace {
  int16_t TopLine = 0;
  int16_t CursorTextRow = 0;
};

// The print commands' choices; each survives to the next print command of
// the run.
struct PrintChoices {
  int16_t Layout = 0;     // booklet (-1) or single pages (0)
  int16_t RangeMode = 0;  // 1 all pages, -1 a page range, 0 not yet chosen
  int16_t StartPage = 0;
  int16_t EndPage = 0;
  int16_t PageNumbers = 0;  // 1 printed, -1 not printed, 0 not yet chosen
  int32_t First = 0;        // a job prints display lines First + 1 to Last
  int32_t Last = 0;
};

struct DocumentState {
  DocumentState() {
    for (std::string& r : ScreenRows) r.assign(kRowBytes, ' ');
  }

  std::string DocumentName = "VELK.DOC";
  std::string ReturnProgram;  // the program started on quit
  int16_t TopLine = 1;        // display line on text row 1
  int16_t CursorTextRow = 1;  // highlighted text row, 1 to 21
  int16_t LineCount = 0;      // display lines indexed so far
  int16_t LinesPerPage = 55;  // 55 or 66
  int16_t ContentsColumn = kDefaultContentsColumn;
  int16_t ContentsMode = 0;  // 0 line numbers, -1 page numbers
  int16_t PrinterModel = 0;  // 0 PC-PR, -1 ESC/P
  JumpBackPlace JumpBack;
  int16_t RepeatCount = 0;  // movement keys since the last keyboard flush
  bool MouseDown = false;   // left-button tracking of the main loop
  bool Clicked = false;
  int16_t LastClickRow = 0;    // text row of the previous click, 0 = none
  std::string LineNumberText;  // offered again by the line-number dialog
  std::string SearchText;      // offered again by the search dialog
  bool SearchMarked = false;   // a match or a notice is shown until the next key
  PrintChoices Print;

  // 1-based byte positions of display-line starts; entry 0 is not used.
  std::array<int32_t, kTableEntries + 1> LineTable{};
  bool IndexOpen = false;  // the first pass has opened the document
  // Rows 0 to 22 of exactly 80 bytes; text row k (1 to 21) is row k.
  std::array<std::string, kTextRows + 2> ScreenRows{};

  int32_t Entry(int i) const { return LineTable[static_cast<size_t>(i)]; }
  std::string& Row(int k) { return ScreenRows[static_cast<size_t>(k)]; }
  int CurrentLine() const { return TopLine + CursorTextRow - 1; }
};

}  // namespace velkd
