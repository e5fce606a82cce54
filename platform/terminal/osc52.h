// The terminal's clipboard: OSC 52 with the text in base64, so that no byte
// of the text reaches the terminal as a control character.
#pragma once
#include <string>
#include <string_view>

namespace platform::terminal {

std::string Base64(std::string_view bytes);
// The sequence that puts utf8 on the clipboard ("c"), ended with ST.
std::string Osc52(std::string_view utf8);

}  // namespace platform::terminal
