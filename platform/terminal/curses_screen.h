// The terminal's screen, written by ourselves from its terminfo description:
// the emulated 80 x 25 screen at the top left, only the cells that changed
// since the last frame sent, the text cursor, and a message while the
// terminal is too small. Each frame goes to the terminal in one write, so the
// terminal never sees a frame in parts.
// Works on any pair of descriptors, so tests and benchmarks can count bytes.
#pragma once
#include <termios.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/terminal/screen_mirror.h"
#include "platform/terminal/terminfo.h"

namespace platform::terminal {

// Text broken into lines of at most width cells, at blanks where it can.
std::vector<std::string> WrapToWidth(std::string_view utf8, int width);
// The terminal's colours (terminfo's numbers) for a cell's colours in the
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

  // Takes the terminal (term: a terminfo name, nullptr for $TERM): its
  // program modes, the alternate screen. False when the terminal is unknown
  // or cannot place its cursor (Problem says which).
  // keep: the terminal already shows the screen (handed over by the previous
  // program): it is not cleared, only drawn over. opening: where the opening
  // sequences go for the caller to send with its own, else they are sent.
  bool Open(int in_fd, int out_fd, const char* term, bool keep = false,
            std::string* opening = nullptr);
  // Gives the terminal back: the shell's screen and modes are back.
  void Close();
  // After Close: the program's modes again, everything redrawn on the next Draw.
  void Reopen();
  bool IsOpen() const { return open_; }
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
  void DrawTooSmall();
  // The cursor-style sequence, "" when the style is already set.
  std::string CursorStyle(bool block);
  // Appends the clearing of the whole screen to out; plain colours after it.
  void ClearInto(std::string& out);
  // Appends the cursor's move to row, col (0-based) unless it is there.
  void MoveInto(std::string& out, int row, int col);
  // A parameterised string of the frames, filled in once per parameters.
  enum ParamCap : uint8_t { kCup, kSetaf, kSetab };
  const std::string& Param(ParamCap cap, int a, int b = 0);
  void Send(const std::string& bytes);
  bool open_ = false;
  bool closed_ = false;  // Close'd, not yet Reopen'ed
  int in_ = -1;          // the terminal's input, for its modes
  int terminal_ = -1;    // the terminal's output
  termios shell_{}, program_{};
  bool have_modes_ = false;
  TerminfoStrings caps_;
  // Param's strings, per cap by its parameters.
  std::array<std::unordered_map<uint64_t, std::string>, 3> params_;
  std::string frame_;  // the frame being made, kept for its room
  int lines_ = 0, cols_ = 0;
  ScreenCells shown_{};
  bool valid_ = false;       // shown_ is what the terminal shows
  bool clear_ = false;       // the next frame begins with clearing the screen
  bool blank_ = false;       // the terminal shows a cleared screen
  bool too_small_ = false;   // the message is up
  int row_ = -1, col_ = -1;  // where the terminal's cursor is (-1 not known)
  int fg_ = -1, bg_ = -1;    // the colours set (-1 not known)
  int reverse_ = -1;         // reverse video set (monochrome; -1 not known)
  int cursor_state_ = -1;    // cursor shown (1) or hidden (0), as last sent
  int cursor_style_ = -1;    // cursor-style parameter last sent
  int colours_ = 0;
  std::string problem_;
};

}  // namespace platform::terminal
