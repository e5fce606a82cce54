// DOS names over host names. A DOS name component is at most 8 bytes, a point
// and at most 3 bytes, in Shift-JIS, compared without regard to ASCII case.
// Host names (UTF-8) that fit are shown upper-cased; the others get short
// names "BASE~XY.EXT" whose two-character tail is drawn from a hash of the
// long name, so a short name stays put when other names come and go (a tail
// already taken in the directory moves on to the next free one, three
// characters long once the two-character ones run out, and so on). Listings
// are cached per directory until its contents change. Drives map to host
// directories.
#pragma once
#include <cstdint>
#include <memory>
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
// The DOS names of a directory's host names, in byte order of the host names
// (the names fitting 8.3 first, each once, then the short names).
std::vector<Entry> NameEntries(std::vector<std::string> host_names);

// A host directory's entries ("." and ".." left out) with their DOS names.
struct Listing {
  std::vector<Entry> entries;  // in byte order of the host names
  const Entry* FindDos(const std::string& dos_name) const;
  const Entry* FindHost(const std::string& host_name) const;

 private:
  friend std::shared_ptr<const Listing> Listed(const std::string&);
  std::vector<uint32_t> by_dos_;  // entry indexes in order of the DOS names
};
// The listing of a host directory, made once per change of its contents
// (kept while its inode and modification time stay the same) and shared by
// every lookup until then. Empty when the directory cannot be read.
std::shared_ptr<const Listing> Listed(const std::string& host_dir);
// How many directory listings were read from the host so far (tests and
// benchmarks).
uint64_t ListingsRead();

// The entries of a host directory with their DOS names.
std::vector<Entry> List(const std::string& host_dir);
// The host entry of dir whose DOS name is dos_name (normalised), if any.
std::optional<std::string> Lookup(const std::string& host_dir, const std::string& dos_name);
// The DOS name of the host entry host_name of dir, "" when there is none.
std::string DosNameOf(const std::string& host_dir, const std::string& host_name);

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
