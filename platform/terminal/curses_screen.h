// The terminal's screen through ncursesw: the emulated 80 x 25 screen at the
// top left, only changed cells handed to ncurses (which sends the minimal
// update), the text cursor, and a message while the terminal is too small.
// What ncurses writes for one call is collected and sent to the terminal in
// one write, so the terminal never sees a frame in parts.
// Works on any pair of descriptors, so tests and benchmarks can count bytes.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/screen_mirror.h"

struct screen;

namespace platform::terminal {

// Text broken into lines of at most width cells, at blanks where it can.
std::vector<std::string> WrapToWidth(std::string_view utf8, int width);
// The terminal's colours (curses numbers) for a cell's colours in the
// machine's numbering, on a terminal of that many colours.
struct TerminalColours {
  int fg, bg;
  bool operator==(const TerminalColours&) const = default;
};
TerminalColours ColoursFor(int fg, int bg, int colours);

// A terminfo string without its padding ("$<5>"), as it is written raw.
std::string StripPadding(std::string_view s);
// The lines shown while the terminal (cols x rows) is smaller than the screen.
std::vector<std::string> TooSmallMessage(int cols, int rows);

class CursesScreen {
 public:
  CursesScreen() = default;
  ~CursesScreen();
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  // Starts ncurses on the terminal (term: a terminfo name, nullptr for
  // $TERM); enters the alternate screen. False when the terminal is unknown
  // or cannot place its cursor (Problem says which).
  // keep: the terminal already shows the screen (handed over by the previous
  // program): it is not cleared, only drawn over.
  bool Open(int in_fd, int out_fd, const char* term, bool keep = false);
  // Leaves curses mode (endwin): the shell's screen and modes are back.
  void Close();
  // After Close: curses mode again, everything redrawn on the next Draw.
  void Reopen();
  bool IsOpen() const { return screen_ != nullptr; }
  // Why Open failed.
  const std::string& Problem() const { return problem_; }

  // Shows the cells; cursor_row/col are 1-based (the cursor is hidden when
  // cursor_visible is false); block: a block cursor, else an underline (set
  // through the terminal's cursor-style sequence where terminfo has one).
  void Draw(const ScreenCells& cells, int cursor_row, int cursor_col, bool cursor_visible,
            bool block = false);
  // The terminal has a new size (rows x cols): redraw everything.
  void Resize(int rows, int cols);
  // Forget what the terminal shows: the next Draw sends every cell.
  void Invalidate();
  void Beep();

  // Terminfo strings for the restore bytes: leave / enter the alternate screen;
  // the terminal's own cursor style back ("" where it has no cursor styles).
  std::string ExitCaMode() const;
  std::string EnterCaMode() const;
  std::string ResetCursorStyle() const;

 private:
  int Pair(int fg, int bg);
  void DrawTooSmall();
  // The cursor-style sequence, "" when the style is already set.
  std::string CursorStyle(bool block);
  // ncurses's output descriptor: the collecting file, or the terminal itself
  // while the terminal's modes are changed (endwin and back).
  void Collect();
  void Direct();
  // Makes ncurses write a whole update at once (see the .cpp).
  void SettleOutput();
  // Sends what ncurses wrote since the last Send, then extra, in one write.
  void Send(std::string_view extra = {});
  struct screen* screen_ = nullptr;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  int terminal_ = -1;  // the terminal's output, for the collected bytes
  int collect_ = -1;   // a memory file that ncurses's output descriptor is made to be
  std::string sent_;   // the bytes of one Send
  ScreenCells shown_{};
  bool valid_ = false;      // shown_ is what the terminal shows
  bool too_small_ = false;  // the message is up
  int cursor_state_ = -1;   // curs_set value last set
  int cursor_style_ = -1;   // cursor-style parameter last sent
  int colours_ = 0;
  std::string problem_;
};

}  // namespace platform::terminal
