// A small program on the terminal back end for the real-terminal tests: it
// shows Shift-JIS text with kanji, a line longer than the screen, the
// PC-9801's line-drawing and frame characters and colours over the graphics
// plane, and reports what it receives: key strings, GRPH and GRPH + key,
// mouse positions. "!" runs an outside program on the real terminal, "@" one
// inside the screen that shows what it reads in bracketed-paste mode, "t"
// makes it want text (as an edit field does) and shows the text it gets, "q"
// ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/machine/backend.h"
#include "platform/start/entry/program_main.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"
#include "tests/support/hex.h"

namespace {

using platform::Console;
using platform::KeyboardBios;
using platform::Sjis;
using platform::System;

void Show(Console& con, int row, const std::string& text) {
  con.Locate(row, 1);
  std::string t = text;
  t.resize(79, ' ');
  con.Print(t);
}

void Probe() {
  System& m = platform::bound_system();
  Console& con = m.console();
  con.Setup();
  con.Color(7, 0);
  con.Cls();
  m.graphics.FillBox(0, 19 * 16, 639, 20 * 16 - 1, 3);  // row 20: magenta plane
  con.Locate(1, 1);
  con.Print(Sjis("PROBE READY 日本語のテキスト ｶﾀｶﾅ"));
  con.Locate(2, 1);
  std::string long_line = Sjis("長い行:");
  while (long_line.size() < 100) long_line += "0123456789";
  con.Print(long_line);
  // Row 5: a frame of the PC-9801's two-byte line-drawing characters.
  con.Locate(5, 1);
  con.Print(std::string("\x86\xAE\x86\xA2\x86\xA2\x86\xB2"));
  // Row 6: the single-byte frame characters, written into VRAM directly.
  const uint8_t frame[] = {0x98, 0x95, 0x95, 0x99};
  for (int i = 0; i < 4; ++i) {
    m.vram.SetWord(6, 1 + i, frame[i]);
    m.vram.SetAttr(6, 1 + i, 0xE1);
  }
  con.Locate(7, 1);
  con.Color(2, 0);
  con.Print("RED");
  con.Color(7, 6);
  con.Print("REVYELLOW");
  con.Color(7, 0);
  con.Locate(20, 1);
  con.Print("ON MAGENTA");
  Show(con, 22, "PID " + std::to_string(getpid()));
  int16_t ax = 1, bx = 0, cx = 0, dx = 0;
  m.mouse.Call(ax, bx, cx, dx);  // the mouse cursor on

  bool text_wanted = false;
  std::string text;
  int row = 10, col = 1, grph_presses = 0;
  bool grph_was = false;
  int16_t last_x = -1, last_y = -1, last_b = -1;
  for (;;) {
    bool grph = m.keyboard.ShiftByte() & KeyboardBios::kGrph;
    if (grph && !grph_was) Show(con, 23, "GRPH " + std::to_string(++grph_presses));
    grph_was = grph;
    std::string key;
    if (grph) {
      // As the menu loop does: the key struck while GRPH is held, by scan code.
      if (auto k = m.keyboard.Sense()) {
        m.keyboard.Take();
        char b[32];
        std::snprintf(b, sizeof b, "GRPH+SCAN %02X", *k >> 8);
        Show(con, 23, b);
      }
    } else {
      key = con.Inkey();
    }
    ax = 3;
    m.mouse.Call(ax, bx, cx, dx);
    if (cx != last_x || dx != last_y || bx != last_b) {
      last_x = cx, last_y = dx, last_b = bx;
      Show(con, 21,
           "MOUSE " + std::to_string(dx / 16 + 1) + " " + std::to_string(cx / 8 + 1) + " " +
               std::to_string(bx));
    }
    if (key.empty()) continue;
    Show(con, 24, "KEY " + testsupport::Hex(key));
    if (text_wanted) {
      if (key == "\x1b") {  // Esc: wanted no more
        text_wanted = false;
        con.SetTextWanted(false);
        continue;
      }
      text += key;
      Show(con, 19, "TEXT " + text);
      continue;
    }
    if (key == "t") {
      text_wanted = true;
      con.SetTextWanted(true);
      Show(con, 19, "TEXT ");
      continue;
    }
    if (key == "@") {
      m.backend().RunCommand(platform::HostCommand{
          "/bin/sh",
          {"-c",
           "printf '\\r\\n\\033[?2004hPASTE ON\\r\\n'; stty raw -echo; head -c 16 | od -An -tx1; "
           "stty sane; printf '\\033[?2004l'"},
          "/tmp"});
      continue;
    }
    if (key == platform::keys::kUp) row = row > 1 ? row - 1 : row;
    if (key == platform::keys::kDown) row = row < 25 ? row + 1 : row;
    if (key == platform::keys::kLeft) col = col > 1 ? col - 1 : col;
    if (key == platform::keys::kRight) col = col < 80 ? col + 1 : col;
    Show(con, 25, "POS " + std::to_string(row) + " " + std::to_string(col));
    if (key == "q") m.dos().End(0);
    if (key == "!") {
      m.backend().Suspend();
      int rc = std::system("printf 'OUTSIDE-RAN\\n'; stty -a | grep -o ' icanon' ; read x");
      (void)rc;
      m.backend().Resume();
    }
    con.Locate(row, col);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return platform::ProgramMain(argc, argv, {"term_probe", "A probe of the terminal back end."},
                               Probe);
}
