// An outside program's terminal, interpreted into the emulated text screen: a
// terminal emulator of 80 x 25 (libvterm) whose changes are written into the
// machine's text VRAM as the PC-9801 would show them, from the cursor on and
// scrolling the whole screen, as output through the DOS console did. Cells
// the program does not touch keep their bytes, so what the program leaves
// stays on the screen with what was there before. Colours go to the nearest
// of the eight, a background colour as reverse; the alternate screen is
// VRAM saved and put back. Nothing here reaches the real terminal: titles,
// modes and resizes the program asks for stay in the emulator; its bells ring
// a few times a second at most.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/text_vram.h"
#include "platform/terminal/bell_limit.h"
#include "platform/terminal/output_filter.h"

struct VTerm;
struct VTermScreen;

namespace platform {
class Machine;
}

namespace platform::terminal {

class VtermScreen {
 public:
  // Starts at the machine's cursor.
  explicit VtermScreen(Machine& m);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  // The program's output, through the filter (output_filter.h).
  void Write(std::string_view bytes);
  // The program has bracketed paste on.
  bool BracketedPaste() const { return filter_.BracketedPaste(); }
  // Brings VRAM and the cursor up to date with what was written.
  void Flush();
  // What the emulator sends the program: answers to its queries, and keys
  // and mouse reports in the modes it asked for. Taken once.
  std::string TakeReply();

  // A cursor key by its sequence's final letter (A-D, H, F), sent in the
  // cursor-key mode the program set.
  void CursorKey(char final);
  // The mouse at a 1-based cell: button 0 left, 1 middle, 2 right (-1 none);
  // press or release, else a motion.
  void Mouse(int row, int col, int button, bool press, bool release);
  // A notch of the wheel (up < 0), sent only when the program asked for
  // mouse reports.
  void Wheel(int row, int col, int up_down);

  // Called back by the emulator.
  int Damage(int row0, int row1, int col0, int col1);
  int MoveRect(int dest_row, int dest_col, int src_row, int src_col, int rows, int cols);
  int CursorMoved(int row, int col);
  int Property(int prop, bool on, int number);
  int Bell();
  void Output(const char* s, size_t len);

 private:
  void PutCell(int row, int col, uint16_t word, uint8_t attr);
  // VRAM as the alternate screen finds it, and put back when it is left.
  void SaveScreen();
  void PutScreenBack();
  Machine& m_;
  VTerm* vt_;
  VTermScreen* screen_;
  std::string reply_;
  OutputFilter filter_;
  BellLimit bells_;
  int cursor_row_ = 1, cursor_col_ = 1;
  // VRAM as the alternate screen found it.
  struct Saved {
    std::array<uint16_t, kRows * kCols> words;
    std::array<uint8_t, kRows * kCols> attrs;
  };
  std::optional<Saved> primary_;
  int held_button_ = -1;
  bool mouse_wanted_ = false;
};

}  // namespace platform::terminal
