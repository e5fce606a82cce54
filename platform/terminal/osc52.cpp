/*
 * Encodes bytes as padded base64 and wraps the result in the terminal's clipboard sequence.
 */
#include "platform/terminal/osc52.h"

namespace platform::terminal {

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
  for (; i + 3 <= bytes.size(); i += 3) {
    unsigned v = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
    for (int s = 18; s >= 0; s -= 6) out += kDigits[(v >> s) & 63];
  }
  // One or two bytes are left over; missing ones count as zero bits and '=' fills the group up to
  // four. "M" (0x4D) gives digits 19 and 16, so "TQ==".
  if (size_t rest = bytes.size() - i) {
    unsigned v = byte(i) << 16 | (rest == 2 ? byte(i + 1) << 8 : 0);
    out += kDigits[(v >> 18) & 63];
    out += kDigits[(v >> 12) & 63];
    out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::string Osc52(std::string_view utf8) { return "\x1b]52;c;" + Base64(utf8) + "\x1b\\"; }

}  // namespace platform::terminal
