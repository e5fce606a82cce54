// DOS services: error rules, drives and directories, directory search.
#include "platform/dos/dos.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/dos/dos_state.h"
#include "platform/machine/machine.h"
#include "platform/sjis.h"

namespace platform {

using dosname::JoinHost;

DosError::DosError(int n, std::string subject_name)
    : std::runtime_error("DOS error " + std::to_string(n)),
      number(n),
      subject(std::move(subject_name)) {}

uint32_t FindRecord::Size() const {
  return static_cast<uint32_t>(bytes[26] | bytes[27] << 8 | bytes[28] << 16) |
         static_cast<uint32_t>(bytes[29]) << 24;
}

std::string FindRecord::Name() const {
  std::string out;
  for (int i = 30; i < 43 && bytes[i]; ++i) out += static_cast<char>(bytes[i]);
  return out;
}

namespace {

char Upper(char d) { return d >= 'a' && d <= 'z' ? static_cast<char>(d - 32) : d; }

bool IsDir(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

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
      if (!n) return std::nullopt;
      dos = *n;
    }
    parts.push_back(dos);
    dir = JoinHost(dir, comp);
  }
  return parts;
}

std::string JoinDos(char drive, const std::vector<std::string>& parts) {
  std::string out = std::string(1, drive) + ":\\";
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "\\" : "") + parts[i];
  return out;
}

// Fills the 43-byte record for a host entry.
void FillRecord(const std::string& host, const std::string& dos_name, FindRecord& rec) {
  rec = FindRecord{};
  struct stat st;
  uint8_t attr = 0x20;
  bool ok = stat(host.c_str(), &st) == 0;
  if (!ok) {
    attr = 0x04;  // a dangling link: shown as a system entry
  } else if (S_ISDIR(st.st_mode)) {
    attr = kAttrDirectory;
  } else if (!S_ISREG(st.st_mode)) {
    attr = 0x04;  // devices, pipes, sockets cannot be opened as files
  } else if (!(st.st_mode & 0222)) {
    attr |= 0x01;
  }
  rec.bytes[21] = attr;
  if (ok) {
    time_t t = st.st_mtime;
    struct tm tm {};
    localtime_r(&t, &tm);
    int year = tm.tm_year + 1900;
    if (year < 1980) {  // DOS dates begin in 1980
      year = 1980;
      tm.tm_mon = 0;
      tm.tm_mday = 1;
      tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    }
    if (year > 2107) year = 2107;
    uint16_t date = static_cast<uint16_t>((year - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    uint16_t time = static_cast<uint16_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
    rec.bytes[22] = time & 0xFF;
    rec.bytes[23] = time >> 8;
    rec.bytes[24] = date & 0xFF;
    rec.bytes[25] = date >> 8;
    uint64_t size = attr == kAttrDirectory ? 0 : static_cast<uint64_t>(st.st_size);
    uint32_t s32 = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
    rec.host_size = size;
    for (int i = 0; i < 4; ++i) rec.bytes[26 + i] = static_cast<uint8_t>(s32 >> (8 * i));
  }
  for (size_t i = 0; i < dos_name.size() && i < 12; ++i)
    rec.bytes[30 + i] = static_cast<uint8_t>(dos_name[i]);
}

}  // namespace

// ---- resolving names ------------------------------------------------------------

Resolved Dos::Impl::Resolve(const std::string& dos_path, bool allow_wild) const {
  Resolved r;
  std::string rest = dos_path;
  char d = drive;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    d = Upper(rest[0]);
    rest = rest.substr(2);
  }
  r.drive = d;
  const std::string* root = drives.Root(d);
  if (!root) {
    r.error = err::kDeviceUnavailable;
    return r;
  }
  if (!IsDir(*root)) {
    r.error = err::kDiskNotReady;
    return r;
  }
  bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
  std::vector<std::string> known;  // host names already known for r.parts
  if (!absolute) {
    r.parts = cwd[d - 'A'];
    known = cwd_host[d - 'A'];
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
    r.host_parent = host;
    std::optional<std::string> h;
    if (i < known.size())
      h = known[i];
    else if (!r.parent_missing && !dosname::HasWild(p))
      h = dosname::Lookup(host, p);
    if (!h && i + 1 < r.parts.size()) r.parent_missing = true;
    r.host_parts.push_back(h ? *h : Utf8(p));
    host = JoinHost(host, r.host_parts.back());
  }
  r.host = host;
  return r;
}

int Dos::Impl::ErrorOf(int e, const Resolved& r) {
  switch (e) {
    case ENOENT:
      return r.parent_missing || !IsDir(r.host_parent) ? err::kPathNotFound : err::kFileNotFound;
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

// ---- construction and error rules ---------------------------------------------

Dos::Dos(Machine& m, Console& console) : m_(m), console_(console), impl_(std::make_unique<Impl>()) {
  char buf[4096];
  std::string cwd = getcwd(buf, sizeof buf) ? buf : "/";
  if (auto loc = impl_->drives.Locate(cwd)) {
    if (auto parts = DosParts(*impl_->drives.Root(loc->first), loc->second)) {
      impl_->drive = loc->first;
      impl_->cwd[loc->first - 'A'] = *parts;
      std::vector<std::string>& hosts = impl_->cwd_host[loc->first - 'A'];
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
    if (impl_->drives.Root(d)) {
      impl_->drive = d;
      return;
    }
}

Dos::~Dos() { CloseAll(); }

Dos::RuleScope::RuleScope(Dos& dos, ErrorRule rule) : dos_(dos), previous_(std::move(dos.rule_)) {
  dos_.rule_ = std::move(rule);
}
Dos::RuleScope::~RuleScope() { dos_.rule_ = std::move(previous_); }

Dos::Subject::Subject(Dos& dos, std::string_view name)
    : dos_(dos), previous_(std::move(dos.subject_)) {
  dos_.subject_ = std::string(name);
}
Dos::Subject::~Subject() { dos_.subject_ = std::move(previous_); }

Resume Dos::Raise(int n) {
  if (!rule_ || in_rule_) throw DosError(n, subject_);
  in_rule_ = true;
  try {
    Resume r = rule_(n);
    in_rule_ = false;
    return r;
  } catch (...) {
    in_rule_ = false;
    throw;
  }
}

HandOverBlock& Dos::HandOver() { return impl_->block; }

// ---- drives and directories --------------------------------------------------------

char Dos::CurrentDrive() const { return impl_->drive; }

std::string Dos::CurrentDirectory(char drive) const {
  char d = drive ? Upper(drive) : impl_->drive;
  if (d < 'A' || d > 'Z') d = impl_->drive;
  return JoinDos(d, impl_->cwd[d - 'A']);
}

void Dos::ChangeDirectory(const std::string& dos_path) {
  Subject subject(*this, dos_path);
  Retry(*this, [&] {
    Resolved r = impl_->Resolve(dos_path);
    if (r.error) return r.error;
    if (!IsDir(r.host)) return err::kPathNotFound;
    impl_->cwd[r.drive - 'A'] = r.parts;
    impl_->cwd_host[r.drive - 'A'] = r.host_parts;
    return 0;
  });
}

void Dos::ChangeDrive(char drive) {
  char d = Upper(drive);
  Subject subject(*this, std::string(1, d) + ":");
  Retry(*this, [&] {
    const std::string* root = impl_->drives.Root(d);
    if (!root) return err::kDeviceUnavailable;
    if (!IsDir(*root)) return err::kDiskNotReady;
    impl_->drive = d;
    return 0;
  });
}

std::string Dos::HostPath(const std::string& dos_path) const {
  Resolved r = impl_->Resolve(dos_path);
  return r.error ? "" : r.host;
}

std::string Dos::DosPath(const std::string& host_path) const {
  auto loc = impl_->drives.Locate(host_path);
  if (!loc) return "";
  auto parts = DosParts(*impl_->drives.Root(loc->first), loc->second);
  return parts ? JoinDos(loc->first, *parts) : "";
}

// ---- directory search -------------------------------------------------------------------

namespace {

// Starts a search; false when the pattern names no entry (a bare root).
bool StartSearch(const Resolved& r, bool files_only, Search& s) {
  s = Search{};
  if (r.parts.empty()) return false;  // a bare root names no entry
  s.host_dir = r.host_parent;
  s.pattern = r.parts.back();
  s.files_only = files_only;
  s.active = true;
  if (!IsDir(s.host_dir)) return true;
  if (!files_only && r.parts.size() > 1) {
    for (const char* dot : {".", ".."})
      if (dosname::WildMatch(s.pattern, dot)) s.entries.push_back({dot, dot});
  }
  for (const dosname::Entry& e : dosname::Listed(s.host_dir)->entries)
    if (dosname::WildMatch(s.pattern, e.dos)) s.entries.push_back(e);
  return true;
}

// The next entry of a search, filling rec; false when there is none.
bool NextEntry(Search& s, FindRecord& rec) {
  while (s.active && s.next < s.entries.size()) {
    const dosname::Entry& e = s.entries[s.next++];
    FillRecord(JoinHost(s.host_dir, e.host), e.dos, rec);
    if (s.files_only && (rec.Attribute() & 0x1E)) continue;
    return true;
  }
  s.active = false;
  return false;
}

}  // namespace

std::string Dos::Dir(const std::string& pattern) {
  std::string p = RTrim(pattern);
  impl_->dir_search = Search{};
  if (p.empty()) return "";
  bool started = false;
  Subject subject(*this, p);
  Retry(*this, [&] {
    Resolved r = impl_->Resolve(p, true);
    if (!r.error) started = StartSearch(r, true, impl_->dir_search);
    return r.error;
  });
  return started ? DirNext() : "";
}

std::string Dos::DirNext() {
  FindRecord rec;
  return NextEntry(impl_->dir_search, rec) ? rec.Name() : "";
}

bool Dos::FindFirst(const std::string& pattern, FindRecord& record) {
  bool started = false;
  Subject subject(*this, RTrim(pattern));
  Retry(*this, [&] {
    Resolved r = impl_->Resolve(RTrim(pattern), true);
    // A directory that is there but cannot be read is denied, not empty.
    if (!r.error && IsDir(r.host_parent) && access(r.host_parent.c_str(), R_OK | X_OK) != 0)
      r.error = err::kPermissionDenied;
    if (!r.error) started = StartSearch(r, false, impl_->find_search);
    return r.error;
  });
  return started && FindNext(record);
}

bool Dos::FindNext(FindRecord& record) { return NextEntry(impl_->find_search, record); }

}  // namespace platform
