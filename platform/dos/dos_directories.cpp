// DOS directory search: DIR$ and interrupt 21h find first / find next.
#include "platform/dos/dos_directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "platform/text/sjis.h"

namespace platform {

using dosname::JoinHost;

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
  if (!IsHostDir(s.host_dir)) return true;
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

std::string Directories::Dir(const std::string& pattern) {
  std::string p = RTrim(pattern);
  dir_search_ = Search{};
  if (p.empty()) return "";
  bool started = false;
  ErrorRules::SubjectScope subject(errors_, p);
  Retry(errors_, [&] {
    Resolved r = drives_.Resolve(p, true);
    if (!r.error) started = StartSearch(r, true, dir_search_);
    return r.error;
  });
  return started ? DirNext() : "";
}

std::string Directories::DirNext() {
  FindRecord rec;
  return NextEntry(dir_search_, rec) ? rec.Name() : "";
}

bool Directories::FindFirst(const std::string& pattern, FindRecord& record) {
  bool started = false;
  ErrorRules::SubjectScope subject(errors_, RTrim(pattern));
  Retry(errors_, [&] {
    Resolved r = drives_.Resolve(RTrim(pattern), true);
    // A directory that is there but cannot be read is denied, not empty.
    if (!r.error && IsHostDir(r.host_parent) && access(r.host_parent.c_str(), R_OK | X_OK) != 0)
      r.error = err::kPermissionDenied;
    if (!r.error) started = StartSearch(r, false, find_search_);
    return r.error;
  });
  return started && FindNext(record);
}

bool Directories::FindNext(FindRecord& record) { return NextEntry(find_search_, record); }

}  // namespace platform
