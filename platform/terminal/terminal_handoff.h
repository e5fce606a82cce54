// Inside the terminal back end (its sources only): the mode sequences it
// sends, and the state of the terminal that a program start of the suite
// carries to the next program.
#pragma once
#include <termios.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/input_decoder.h"

namespace platform::terminal {

inline constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
inline constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b[?1003l";
inline constexpr char kPasteOn[] = "\x1b[?2004h";
inline constexpr char kPasteOff[] = "\x1b[?2004l";
// The keyboard-protocol query, and device attributes so that every terminal
// answers something.
inline constexpr char kKittyQuery[] = "\x1b[?u\x1b[c";
inline constexpr char kKittyPop[] = "\x1b[<u";
inline const std::string kKittyPush = "\x1b[>" + std::to_string(kKittyFlags) + "u";

// The terminal as one program of the suite leaves it to the next.
struct CarriedTerminal {
  termios shell{};  // the modes to give back when the suite ends
  bool have_shell = false;
  bool kitty = false;  // the kitty keyboard protocol is pushed
};

std::string EncodeCarriedTerminal(const CarriedTerminal& t);
// nullopt for "" and for anything that is not such a state.
std::optional<CarriedTerminal> DecodeCarriedTerminal(std::string_view s);

}  // namespace platform::terminal
