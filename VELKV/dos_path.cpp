/*
 * Takes Shift-JIS paths apart by walking from the front, as only stepping over lead bytes tells a
 * separator from a second byte. The other tests and joins rest on LastBackslash; ShownPath repeats
 * the walk.
 */
#include "VELKV/dos_path.h"

#include <algorithm>

#include "platform/text/sjis.h"

namespace velkv {

size_t LastBackslash(std::string_view path) {
  size_t last = std::string_view::npos;
  for (size_t i = 0; i < path.size();) {
    if (path[i] == '\\') last = i;
    i += platform::IsLeadByte(static_cast<unsigned char>(path[i])) ? 2 : 1;
  }
  return last;
}

bool EndsWithBackslash(std::string_view path) {
  // Without the empty test, size() - 1 would wrap to npos and match the "none found" result.
  return !path.empty() && LastBackslash(path) == path.size() - 1;
}

std::string JoinDosPath(const std::string& dir, const std::string& name) {
  return EndsWithBackslash(dir) ? dir + name : dir + "\\" + name;
}

std::string ShownPath(std::string_view path, size_t columns) {
  if (path.size() <= columns) return std::string(path);
  constexpr std::string_view kMark = "...";
  const size_t keep = columns > kMark.size() ? columns - kMark.size() : 0;
  size_t i = 0;  // the first character start that leaves at most `keep` bytes
  while (i < path.size() && path.size() - i > keep)
    i += platform::IsLeadByte(static_cast<unsigned char>(path[i])) ? 2 : 1;
  // A lead byte at the very end steps i one past the size, where substr would throw.
  return std::string(kMark) + std::string(path.substr(std::min(i, path.size())));
}

}  // namespace velkv
