// The name generator of a parameterised suite whose parameter has a name
// field: each case is named by it (Prefix/Suite.Test/CaseName), so a case
// keeps its name when rows are added, moved or removed. Names must be valid
// test names: letters, digits and underscores.
#pragma once
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

inline constexpr auto CaseName = [](const auto& info) { return std::string(info.param.name); };

}  // namespace testsupport
