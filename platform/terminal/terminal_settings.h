// Settings of the terminal back end, all from the environment (read once at
// start-up; nothing is stored):
//   VELK_AMBIGUOUS_WIDE=1  the terminal draws East Asian "ambiguous width"
//                          characters (box drawing, blocks, arrows, card suits)
//                          two cells wide; they are then drawn with ASCII
//                          stand-ins so that every column stays in place.
//   VELK_ESC_DELAY=ms      how long a lone Esc waits for the rest of a key
//                          sequence (default 25, 5-1000).
//   VELK_KITTY_KEYBOARD=0  do not ask for the kitty keyboard protocol (Alt
//                          pressed alone as GRPH) even where it is answered.
//   VELK_MOUSE=0           do not switch on mouse reporting.
//   VELK_OUTSIDE_IN_SCREEN=0  run outside programs on the real terminal at its
//                          full size, not inside the emulated 80 x 25 screen.
//   VELK_ALT_LATIN1=1 / 0  the terminal does / does not send Alt + key as the
//                          UTF-8 form of the meta byte for the Latin-1
//                          characters that have a Shift-JIS form (x -> Alt+W
//                          and so on); unset: yes in xterm and mlterm seen
//                          directly (XTERM_VERSION, MLTERM; not inside tmux
//                          or screen, which send Alt with an Esc prefix).
#pragma once
#include <cstdlib>
#include <cstring>

#include "platform/host/settings.h"

namespace platform::terminal {

struct TerminalSettings {
  bool ambiguous_wide = false;
  int esc_delay_ms = 25;
  bool kitty_keyboard = true;
  bool mouse = true;
  bool latin1_is_alt = false;
  bool outside_in_screen = true;
};

inline TerminalSettings LoadTerminalSettings() {
  TerminalSettings s;
  auto flag = [](const char* name, bool dflt) {
    const char* v = std::getenv(name);
    if (!v || !*v) return dflt;
    return !(std::strcmp(v, "0") == 0 || std::strcmp(v, "no") == 0 || std::strcmp(v, "off") == 0);
  };
  s.ambiguous_wide = flag(settings::kAmbiguousWide, false);
  s.kitty_keyboard = flag(settings::kKittyKeyboard, true);
  s.mouse = flag(settings::kMouse, true);
  s.outside_in_screen = flag(settings::kOutsideInScreen, true);
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  bool meta_terminal = (set("XTERM_VERSION") || set("MLTERM")) && !set("TMUX") && !set("STY");
  s.latin1_is_alt = flag(settings::kAltLatin1, meta_terminal);
  if (const char* v = std::getenv(settings::kEscDelay)) {
    int ms = std::atoi(v);
    if (ms >= 5 && ms <= 1000) s.esc_delay_ms = ms;
  }
  return s;
}

}  // namespace platform::terminal
