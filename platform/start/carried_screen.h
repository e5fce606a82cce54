// The screen as one program of the suite leaves it to the next, as the
// PC-9801 kept it across program starts: the text VRAM, the graphics plane
// and the display cursor, with the back end's own state of the terminal.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/machine/graphics_plane.h"
#include "platform/machine/text_vram.h"

namespace platform {

struct CarriedScreen {
  TextVram vram;
  TextCursor cursor;
  GraphicsPlane graphics;
  std::string terminal;  // what the back end hands to the next one's
};

// Byte form: a header, the VRAM words and attributes, the cursor, the plane
// in runs of one colour, the terminal part, and a check sum.
std::string EncodeScreen(const CarriedScreen& s);
// nullopt for anything that is not a whole, well-formed screen.
std::optional<CarriedScreen> DecodeScreen(std::string_view bytes);

}  // namespace platform
