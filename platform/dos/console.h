// Console services: cursor, colours, printing Shift-JIS byte strings into text
// VRAM, the scroll band, cell read-back, keys and graphics-plane boxes.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Machine;

class Console {
 public:
  explicit Console(Machine& m);

  // Console set-up (the programs pass 88 and 3, or 89): colours 7 on 0, no
  // scroll band, cursor shown as an underline, at (1, 1). The screen is kept.
  void Setup(int mode = 0, int option = 0);
  // Console reset without arguments: the same, without touching the screen.
  void Reset();

  // Cursor placement; a value of 0 keeps that coordinate.
  void Locate(int row, int col);
  void SetCursorVisible(bool visible);
  void SetCursorShape(int start_line, int stop_line);
  int CursorRow() const;
  int CursorCol() const;
  bool CursorVisible() const;

  // Colours 0-7 for everything printed after this.
  void Color(int fore, int back);
  int Fore() const { return fore_; }
  int Back() const { return back_; }
  // The VRAM attribute byte that the current colours give.
  uint8_t Attribute() const;

  // Print bytes at the cursor. A two-byte character takes two cells; one that
  // would straddle column 80 moves to the next row. Output past the last row
  // of the scroll band scrolls the band. new_line ends the line afterwards.
  // The bytes are a stream, as on the PC-9801: a lead byte that ends one
  // print and a trail byte that begins the next, the cursor not moved in
  // between, make one character, in the colours of the second print.
  void Print(std::string_view bytes, bool new_line = false);
  // An integer right-aligned in a field of '#' characters ("####"); a number
  // wider than the field is printed whole.
  void PrintUsing(std::string_view field, long value);
  // Clear the scroll band (the whole screen without one) in the current
  // colours and put the cursor at its top left.
  void Cls();
  // Restrict scrolling output to rows top..bottom; ViewPrintOff lifts it.
  void ViewPrint(int top, int bottom);
  void ViewPrintOff();
  void Beep();

  // Puts Shift-JIS text, as UTF-8, on the user's clipboard (VELK_CLIPBOARD);
  // a text over the limit is not sent at all.
  enum class Clipboard { kSent, kOff, kTooLarge };
  Clipboard CopyToClipboard(std::string_view sjis);

  // Read a cell back: 1-255 a single-byte character, 256 or more the first
  // half of a two-byte character (its JIS code), 0 or less its second half.
  int Screen(int row, int col) const;

  // Keys as key strings (platform/keys.h). Pasted characters come only while
  // text is wanted (an edit field has the focus); elsewhere they are dropped.
  std::string Inkey();
  std::string WaitKey();
  void SetTextWanted(bool wanted) { text_wanted_ = wanted; }

  // Graphics plane: screen mode selection (no effect), boxes and lines.
  void GraphicsScreen(int /*mode*/, int /*page*/) {}
  void GraphicsBox(int x1, int y1, int x2, int y2, int colour, bool filled);
  void GraphicsLine(int x1, int y1, int x2, int y2, int colour);

 private:
  void PutCell(int row, int col, uint16_t word);
  void PutKanji(unsigned char lead, unsigned char trail);
  void NextLine();
  void ScrollBand();
  Machine& m_;
  int fore_ = 7, back_ = 0;
  int band_top_ = 1, band_bottom_ = 25;
  // A lead byte that ended the last print, shown alone at (row, col) until a
  // trail byte follows it; lead 0 for none.
  struct {
    unsigned char lead = 0;
    int row = 0, col = 0;
  } pending_;
  bool text_wanted_ = false;
};

}  // namespace platform
