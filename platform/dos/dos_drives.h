// Inside the DOS services: drives. DOS paths are mapped to host paths through
// the drive table (dos_names.h); each drive keeps its current directory.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_names.h"

namespace platform {

// A DOS path taken apart and mapped to the host.
struct Resolved {
  int error = 0;  // a DOS error number when it names nothing
  char drive = 'C';
  std::vector<std::string> parts;       // normalised DOS components below the root
  std::vector<std::string> host_parts;  // the host names of those components
  std::string host;                     // host path of the whole
  std::string host_parent;              // host path of the directory holding it
  bool parent_missing = false;          // a directory on the way does not exist
};

bool IsHostDir(const std::string& host);

class Drives {
 public:
  // Starts on the drive and directory that hold the host's current directory
  // (else on the first drive there is).
  explicit Drives(ErrorRules& errors);

  // Maps a DOS path; the last component may hold wild cards when allowed.
  Resolved Resolve(const std::string& dos_path, bool allow_wild = false) const;
  // The DOS error for a failed host call on a resolved path.
  static int ErrorOf(int host_errno, const Resolved& r);

  char CurrentDrive() const;
  std::string CurrentDirectory(char drive = 0) const;
  void ChangeDirectory(const std::string& dos_path);
  void ChangeDrive(char drive);
  std::string HostPath(const std::string& dos_path) const;
  std::string DosPath(const std::string& host_path) const;

 private:
  ErrorRules& errors_;
  dosname::DriveTable table_;
  char drive_ = 'C';
  std::array<std::vector<std::string>, 26> cwd_;  // per drive, components below the root
  // The host names of the current directories' components. They are kept, not
  // looked up again, so that a short name whose number shifts when a similar
  // name comes or goes never moves the current directory.
  std::array<std::vector<std::string>, 26> cwd_host_;
};

}  // namespace platform
