// DOS paths as the viewer's commands take them apart. The "\" between
// components is a single-byte character: the second byte of a two-byte
// character (5Ch, as in 表 or ソ) is never taken for one.
#pragma once
#include <string>
#include <string_view>

namespace velkv {

// Byte index of the last "\" separator; npos when there is none.
size_t LastBackslash(std::string_view path);
bool EndsWithBackslash(std::string_view path);
// dir, a "\" unless dir already ends with one, and name.
std::string JoinDosPath(const std::string& dir, const std::string& name);
// path as shown in a field of `columns` columns (at least 4): a longer one
// keeps its end behind "..." where it was cut, and no two-byte character is
// cut in two.
std::string ShownPath(std::string_view path, size_t columns);

}  // namespace velkv
