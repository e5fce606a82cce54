// Small host-system helpers shared by the DOS services, the back ends and the
// stand-in main program: writing a whole buffer, finding a program on PATH,
// text shown on the terminal without its control characters acting, and the
// hash that stable names and check sums are drawn from.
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

// The directory of the running program's own file (links followed), where
// the suite's programs and velk-pdf stand together; "" when unknown.
std::string OwnProgramDirectory();

// The directory for private files: $TMPDIR when it names a directory, else
// /tmp (a TMPDIR that is gone must not stop the programs).
std::string TempDirectory();

// A memory file (memfd_create with flags), or -1 with errno set when there
// is none to be had: the system lacks them, or VELK_MEMORY_FILES=0 says not
// to use them (so that what stands in for them can be tried).
int MemoryFile(const char* name, unsigned flags);
// A scratch file only this process sees, closed on exec: a memory file, or
// else an unnamed (or at once unlinked) file of mode 0600 in TempDirectory().
// -1 with errno set when neither can be made.
int ScratchFile(const char* name);

// UTF-8 text made safe to write to a terminal as it stands: every control
// character shows in caret notation instead of acting (ESC as ^[, CR as ^M,
// DEL as ^?, a C1 control such as U+009B as M-^[), and so does each byte that
// is not part of a UTF-8 character (M- and the form of its low seven bits),
// as cat -v writes them. Everything else is kept.
std::string Visible(std::string_view utf8);

// The 32-bit FNV-1a hash of bytes.
constexpr uint32_t Fnv1a(std::string_view bytes) {
  uint32_t h = 2166136261u;
  for (char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

}  // namespace platform
