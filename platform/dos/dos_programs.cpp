// DOS services: program starts. The start itself is platform/start's: this
// service finds the program file and ends the running program with the start.
#include "platform/dos/dos_programs.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/start/process.h"

namespace platform {

std::optional<ProgramStart> ProgramStarts::Prepare(const std::string& dos_program) {
  std::string host;
  ErrorRules::SubjectScope subject(errors_, dos_program);
  bool found = Retry(errors_, [&] {
    Resolved r = drives_.Resolve(dos_program);
    if (r.error) return r.error;
    struct stat st;
    if (stat(r.host.c_str(), &st) != 0) return Drives::ErrorOf(ENOENT, r);
    if (!S_ISREG(st.st_mode)) return err::kPathFileAccess;
    host = r.host;
    return 0;
  });
  if (!found) return std::nullopt;
  SetStartDirectory(drives_.Resolve(".").host);
  return ProgramStart{dos_program, host};
}

void ProgramStarts::Chain(const std::string& dos_program) {
  std::optional<ProgramStart> start = Prepare(dos_program);
  // A rule that lets the program go on after a failed start ends it.
  if (!start) throw ProgramEnd{1};
  throw *start;
}

void ProgramStarts::End(int exit_code) { throw ProgramEnd{exit_code}; }

}  // namespace platform
