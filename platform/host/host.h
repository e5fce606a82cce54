// Small host-system helpers shared by the DOS services, the back ends and the
// stand-in main program: writing a whole buffer, finding a program on PATH,
// and the hash that stable names and check sums are drawn from.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Writes all of bytes to fd, going on after interrupted and partial writes.
// 0, or the errno of the write that failed (EIO when one wrote nothing); done,
// when given, counts the bytes written. Async-signal-safe (the signal guard
// writes with it from its handler).
int WriteAll(int fd, std::string_view bytes, size_t* done = nullptr);

// The program file of a command word on the host's PATH (the first regular
// file we may run), "" when there is none. A word holding "/" is no command
// word and is not looked up.
std::string FindOnPath(const std::string& name);

// The 32-bit FNV-1a hash of bytes.
constexpr uint32_t Fnv1a(std::string_view bytes) {
  uint32_t h = 2166136261u;
  for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

}  // namespace platform
