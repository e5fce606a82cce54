// DOS names over host names. A DOS name component is at most 8 bytes, a point
// and at most 3 bytes, in Shift-JIS, compared without regard to ASCII case.
// Host names (UTF-8) that fit are shown upper-cased; the others get short
// names "BASE~XY.EXT" whose two-character tail is drawn from a hash of the
// long name, so a short name stays put when other names come and go (a tail
// already taken in the directory moves on to the next free one, three
// characters long once the two-character ones run out). Drives map to host
// directories.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::dosname {

// Splits a DOS path at "\" or "/" without cutting two-byte characters.
std::vector<std::string> SplitPath(std::string_view dos_path);

// One component as DOS reads it: trailing blanks dropped, upper case, base
// cut to 8 and extension to 3 bytes. nullopt for a name DOS does not allow
// (forbidden bytes, more than one point, empty). Wild cards only if allowed.
std::optional<std::string> Normalize(std::string_view component, bool allow_wild);

// The DOS name of a host name that fits 8.3 exactly; "" when it does not.
std::string Fitting(const std::string& host_name);

struct Entry {
  std::string dos;   // upper-case 8.3 Shift-JIS
  std::string host;  // the host directory entry
};
// DOS names of the entries of a host directory ("." and ".." left out), in
// byte order of the host names. Empty when the directory cannot be read.
std::vector<Entry> List(const std::string& host_dir);
// The host entry of dir whose DOS name is dos_name (normalised), if any.
std::optional<std::string> Lookup(const std::string& host_dir, const std::string& dos_name);

// Wild-card match in the DOS way: both sides as 8 + 3 blank-padded fields,
// "*" filling its field with "?", and "?" matching any byte or a blank.
bool WildMatch(const std::string& pattern, const std::string& name);
bool HasWild(std::string_view s);

// Host path helpers.
std::string JoinHost(const std::string& dir, const std::string& name);
// Absolute and lexically normal ("." and ".." folded, no trailing "/").
std::string NormalHost(const std::string& path);

// Drive letters and their host directories.
class DriveTable {
 public:
  DriveTable();  // from the environment (settings.h)
  // Host directory of a drive letter (upper case); nullptr when unmapped.
  const std::string* Root(char drive) const;
  void Set(char drive, std::string host_dir);
  // The drive whose directory holds host_path (the deepest one) and the
  // path below it; nullopt when no drive reaches it.
  std::optional<std::pair<char, std::string>> Locate(const std::string& host_path) const;

 private:
  std::string roots_[26];
};

}  // namespace platform::dosname
