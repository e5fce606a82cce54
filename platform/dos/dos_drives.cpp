// DOS drives: DOS paths mapped to host paths, the current drive and each
// drive's current directory.
#include "platform/dos/dos_drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/text/sjis.h"

namespace platform {

using dosname::JoinHost;

// Translates DOS paths to host paths and back, and keeps the current drive with a current
// directory for each drive. That directory is held twice, as DOS components in cwd_ and as host
// names in cwd_host_, matched index for index. Resolve does the forward translation and only
// reports errors in its result; ChangeDirectory and ChangeDrive hand theirs to the error rule
// through Retry, and store new state only once the checks have passed.
bool IsHostDir(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// Changes ASCII letters only, as 'c' (99) to 'C' (67); other bytes come back as they are.
char Upper(char d) { return d >= 'a' && d <= 'z' ? static_cast<char>(d - 32) : d; }

// DOS components of a host path below a drive's root; nullopt when a
// component has no DOS name.
std::optional<std::vector<std::string>> DosParts(const std::string& root, const std::string& rest) {
  std::vector<std::string> parts;
  std::string dir = root;
  size_t i = 0;
  while (i < rest.size()) {
    size_t j = rest.find('/', i);
    if (j == std::string::npos) j = rest.size();
    std::string comp = rest.substr(i, j - i);
    i = j + 1;
    std::string dos = dosname::DosNameOf(dir, comp);
    if (dos.empty()) {  // not there (yet): as DOS would spell it
      std::optional<std::string> n = dosname::Normalize(Sjis(comp), false);
      // One component without a DOS name rejects the whole path, since leaving it out would name a
      // different place.
      if (!n) return std::nullopt;
      dos = *n;
    }
    parts.push_back(dos);
    // Extended by the host spelling, not the DOS one, because the next component is looked up in
    // this host directory.
    dir = JoinHost(dir, comp);
  }
  return parts;
}

// No parts give the root, "C:\"; DOCS and A give "C:\DOCS\A".
std::string JoinDos(char drive, const std::vector<std::string>& parts) {
  std::string out = std::string(1, drive) + ":\\";
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "\\" : "") + parts[i];
  return out;
}

}  // namespace

// ---- resolving names ------------------------------------------------------------

Resolved Drives::Resolve(const std::string& dos_path, bool allow_wild) const {
  Resolved r;
  std::string rest = dos_path;
  char d = drive_;
  // "C:A.TXT" leaves "A.TXT", relative to C's own current directory. The cast is needed because
  // Shift-JIS bytes can be negative as char, which isalpha does not accept.
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    d = Upper(rest[0]);
    rest = rest.substr(2);
  }
  r.drive = d;
  const std::string* root = table_.Root(d);
  if (!root) {
    r.error = err::kDeviceUnavailable;
    return r;
  }
  if (!IsHostDir(*root)) {
    r.error = err::kDiskNotReady;
    return r;
  }
  bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  std::vector<std::string> known;  // host names already known for r.parts
  // A relative path starts from the drive's current directory, whose host names are taken over so
  // that they need not be looked up again.
  if (!absolute) {
    r.parts = cwd_[d - 'A'];
    known = cwd_host_[d - 'A'];
  }
  std::vector<std::string> comps = dosname::SplitPath(rest);
  for (size_t i = 0; i < comps.size(); ++i) {
    if (comps[i].empty()) continue;
    std::optional<std::string> n =
        dosname::Normalize(comps[i], allow_wild && i + 1 == comps.size());
    if (!n) {
      r.error = err::kBadFileName;
      return r;
    }
    if (*n == ".") continue;
    if (*n == "..") {
      // At the root ".." stays at the root. The known names must shrink along with the parts: from
      // A\B, "..\C" puts C at index 1, where it would otherwise take B's host name.
      if (!r.parts.empty()) r.parts.pop_back();
      if (known.size() > r.parts.size()) known.resize(r.parts.size());
      continue;
    }
    r.parts.push_back(*n);
  }
  std::string host = *root;
  r.host_parent = host;
  for (size_t i = 0; i < r.parts.size(); ++i) {
    const std::string& p = r.parts[i];
    // Set before host grows, so after the loop it is the directory that holds the last part.
    r.host_parent = host;
    std::optional<std::string> h;
    if (i < known.size())
      h = known[i];
    else if (!r.parent_missing && !dosname::HasWild(p))
      h = dosname::Lookup(host, p);
    // A missing last part is no error here, as the caller may be about to create it; only a
    // missing directory before it is marked, which also stops further lookups.
    if (!h && i + 1 < r.parts.size()) r.parent_missing = true;
    r.host_parts.push_back(h ? *h : Utf8(p));
    host = JoinHost(host, r.host_parts.back());
  }
  r.host = host;
  return r;
}

// ENOENT is split by the parent: with C:\X missing, C:\X\A.TXT gives 76, otherwise 53. The parent
// is tested again because names taken from the current directory were not looked up and may be
// gone by now.
int Drives::ErrorOf(int e, const Resolved& r) {
  switch (e) {
    case ENOENT:
      return r.parent_missing || !IsHostDir(r.host_parent) ? err::kPathNotFound
                                                           : err::kFileNotFound;
    case ENOTDIR:
    case ELOOP: return err::kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return err::kPermissionDenied;
    case EISDIR: return err::kPathFileAccess;
    case ENOSPC:
    case EDQUOT: return err::kDiskFull;
    case EMFILE:
    case ENFILE: return err::kTooManyFiles;
    case ENAMETOOLONG: return err::kBadFileName;
    case ENXIO:
    case ENODEV: return err::kDeviceUnavailable;
    case EIO: return err::kDiskMedia;
    default: return err::kDeviceIo;
  }
}

// Starts in the process's working directory when a drive reaches it and every component has a DOS
// name. Otherwise the first drive from C to Z that has a root becomes current, in its root
// directory; A and B are not tried.
Drives::Drives(ErrorRules& errors) : errors_(errors) {
  char buf[4096];
  std::string cwd = getcwd(buf, sizeof buf) ? buf : "/";
  if (auto loc = table_.Locate(cwd)) {
    if (auto parts = DosParts(*table_.Root(loc->first), loc->second)) {
      drive_ = loc->first;
      cwd_[loc->first - 'A'] = *parts;
      std::vector<std::string>& hosts = cwd_host_[loc->first - 'A'];
      for (size_t i = 0; i < loc->second.size();) {
        size_t j = loc->second.find('/', i);
        if (j == std::string::npos) j = loc->second.size();
        if (j > i) hosts.push_back(loc->second.substr(i, j - i));
        i = j + 1;
      }
      return;
    }
  }
  for (char d = 'C'; d <= 'Z'; ++d)
    if (table_.Root(d)) {
      drive_ = d;
      return;
    }
}

// ---- the current drive and directories --------------------------------------------

char Drives::CurrentDrive() const { return drive_; }

std::string Drives::CurrentDirectory(char drive) const {
  char d = drive ? Upper(drive) : drive_;
  // Keeps the index into cwd_ within 0 to 25.
  if (d < 'A' || d > 'Z') d = drive_;
  return JoinDos(d, cwd_[d - 'A']);
}

void Drives::ChangeDirectory(const std::string& dos_path) {
  ErrorRules::SubjectScope subject(errors_, dos_path);
  Retry(errors_, [&] {
    Resolved r = Resolve(dos_path);
    if (r.error) return r.error;
    if (!IsHostDir(r.host)) return err::kPathNotFound;
    // Stored under the drive the path names, so "D:\X" changes D's directory and leaves the
    // current drive alone.
    cwd_[r.drive - 'A'] = r.parts;
    cwd_host_[r.drive - 'A'] = r.host_parts;
    return 0;
  });
}

void Drives::ChangeDrive(char drive) {
  char d = Upper(drive);
  ErrorRules::SubjectScope subject(errors_, std::string(1, d) + ":");
  Retry(errors_, [&] {
    const std::string* root = table_.Root(d);
    if (!root) return err::kDeviceUnavailable;
    if (!IsHostDir(*root)) return err::kDiskNotReady;
    drive_ = d;
    return 0;
  });
}

// Does not consult the error rule and does not require the file to exist; wild cards count as a
// bad name here.
std::string Drives::HostPath(const std::string& dos_path) const {
  Resolved r = Resolve(dos_path);
  return r.error ? "" : r.host;
}

std::string Drives::DosPath(const std::string& host_path) const {
  auto loc = table_.Locate(host_path);
  if (!loc) return "";
  auto parts = DosParts(*table_.Root(loc->first), loc->second);
  return parts ? JoinDos(loc->first, *parts) : "";
}

}  // namespace platform
