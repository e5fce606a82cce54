// Directory listings with their DOS names, read from the host once per change
// of a directory's contents and shared by every lookup until then.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <ctime>
#include <mutex>

#include "platform/dos/dos_names_internal.h"
#include "platform/text/sjis.h"

namespace platform::dosname {
namespace {

// Directories whose listings are kept, the least recently used going first.
constexpr size_t kKept = 16;
// A listing read less than a settle time after the directory's last change is
// not trusted: a change within the same tick of the file system's clock
// leaves the modification time as it was. A time with a sub-second part comes
// from a file system that keeps fine times, taken from the kernel's clock,
// which moves on at every tick (10 ms at most): 50 ms is then safe. Whole
// seconds are all that FAT (2 seconds) and other coarse file systems keep.
constexpr int64_t kSettleFineNs = 50'000'000, kSettleCoarseNs = 2'000'000'000;

int64_t SettleNs(int64_t mtime) { return mtime % 1'000'000'000 ? kSettleFineNs : kSettleCoarseNs; }

int64_t Ns(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// What tells one state of a directory's contents from another.
struct Stamp {
  dev_t dev = 0;
  ino_t ino = 0;
  int64_t mtime = 0, ctime = 0;
  off_t size = 0;
  bool operator==(const Stamp&) const = default;
};

bool StampOf(const std::string& dir, Stamp& s) {
  struct stat st;
  if (stat(dir.c_str(), &st) != 0) return false;
  s = Stamp{st.st_dev, st.st_ino, Ns(st.st_mtim), Ns(st.st_ctim), st.st_size};
  return true;
}

// A directory's names as read, and their DOS names once asked for: a name
// that fits 8.3 is answered from the names alone, without naming them all.
struct Kept {
  std::string dir;
  Stamp stamp;
  bool trusted = false;
  uint64_t used = 0;
  std::shared_ptr<const std::vector<std::string>> names;
  std::shared_ptr<const std::vector<NameFamily>> families;  // of names, once asked for
  std::shared_ptr<const Listing> listing;
};

std::mutex g_mu;
std::vector<Kept> g_kept;
uint64_t g_clock = 0;
std::atomic<uint64_t> g_read{0};

// The names in a host directory ("." and ".." left out), of every kind of
// entry, read straight from the kernel in large blocks. Called with g_mu held
// (the block is shared).
std::vector<std::string> ReadNames(const std::string& dir, off_t dir_size) {
  static char block[64 * 1024];
  std::vector<std::string> names;
  // A directory's size tells roughly how many entries it holds (at least 12
  // bytes each on disk; file systems that keep no such size give a small one).
  names.reserve(static_cast<size_t>(std::clamp<off_t>(dir_size / 24, 16, 1 << 20)));
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    for (ssize_t got; (got = getdents64(fd, block, sizeof block)) > 0;) {
      for (ssize_t at = 0; at < got;) {
        const auto* e = reinterpret_cast<const dirent64*>(block + at);
        at += e->d_reclen;
        std::string_view n = e->d_name;
        if (n != "." && n != "..") names.emplace_back(n);
      }
    }
    close(fd);
  }
  ++g_read;
  return names;
}

const std::shared_ptr<const Listing>& Empty() {
  static const std::shared_ptr<const Listing> empty = std::make_shared<Listing>();
  return empty;
}

// Whether dir has an entry of that name: 1 yes, 0 no, -1 when that cannot be
// told (the directory cannot be searched, or is none).
int Exists(const std::string& dir, const std::string& name) {
  struct stat st;
  if (lstat(JoinHost(dir, name).c_str(), &st) == 0) return 1;
  return errno == ENOENT ? 0 : -1;
}

}  // namespace

const Entry* Listing::FindDos(const std::string& dos_name) const {
  auto it =
      std::lower_bound(by_dos_.begin(), by_dos_.end(), dos_name,
                       [this](uint32_t i, const std::string& n) { return entries[i].dos < n; });
  return it != by_dos_.end() && entries[*it].dos == dos_name ? &entries[*it] : nullptr;
}

const Entry* Listing::FindHost(const std::string& host_name) const {
  auto it = std::lower_bound(entries.begin(), entries.end(), host_name,
                             [](const Entry& e, const std::string& n) { return e.host < n; });
  return it != entries.end() && it->host == host_name ? &*it : nullptr;
}

namespace {

// The kept names of a host directory, read again when its contents changed
// or were not settled when last read; nullptr when it cannot be read. Called
// with g_mu held.
Kept* Fresh(const std::string& host_dir) {
  Stamp before;
  if (!StampOf(host_dir, before)) return nullptr;
  auto kept =
      std::find_if(g_kept.begin(), g_kept.end(), [&](const Kept& k) { return k.dir == host_dir; });
  if (kept != g_kept.end() && kept->trusted && kept->stamp == before) {
    kept->used = ++g_clock;
    return &*kept;
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  auto names = std::make_shared<const std::vector<std::string>>(ReadNames(host_dir, before.size));
  Stamp after;
  bool settled = StampOf(host_dir, after) && after == before &&
                 Ns(now) - before.mtime >= SettleNs(before.mtime);
  Kept fresh{host_dir, before, settled, ++g_clock, std::move(names), nullptr, nullptr};
  if (kept != g_kept.end()) {
    *kept = std::move(fresh);
    return &*kept;
  }
  if (g_kept.size() >= kKept)
    g_kept.erase(std::min_element(g_kept.begin(), g_kept.end(),
                                  [](const Kept& a, const Kept& b) { return a.used < b.used; }));
  g_kept.push_back(std::move(fresh));
  return &g_kept.back();
}

const std::shared_ptr<const std::vector<std::string>>& NoNames() {
  static const auto none = std::make_shared<const std::vector<std::string>>();
  return none;
}

std::shared_ptr<const std::vector<std::string>> NamesOf(const std::string& host_dir) {
  std::lock_guard<std::mutex> lock(g_mu);
  Kept* k = Fresh(host_dir);
  return k ? k->names : NoNames();
}

// A directory's names with the family of each.
struct Families {
  std::shared_ptr<const std::vector<std::string>> names;
  std::shared_ptr<const std::vector<NameFamily>> families;
};
Families FamiliesOf(const std::string& host_dir) {
  std::lock_guard<std::mutex> lock(g_mu);
  Kept* k = Fresh(host_dir);
  if (!k) return {NoNames(), std::make_shared<const std::vector<NameFamily>>()};
  if (!k->families) {
    std::vector<NameFamily> f;
    f.reserve(k->names->size());
    for (const std::string& n : *k->names) f.push_back(NameFamilyOf(n));
    k->families = std::make_shared<const std::vector<NameFamily>>(std::move(f));
  }
  return {k->names, k->families};
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<const Listing> Listed(const std::string& host_dir) {
  std::lock_guard<std::mutex> lock(g_mu);
  Kept* k = Fresh(host_dir);
  if (!k) return Empty();
  if (!k->listing) {
    auto listing = std::make_shared<Listing>();
    listing->entries = NameEntries(*k->names);
    // Unnamed entries sort first and are left out.
    listing->by_dos_ = DosOrder(listing->entries);
    auto named = std::find_if(listing->by_dos_.begin(), listing->by_dos_.end(),
                              [&](uint32_t i) { return !listing->entries[i].dos.empty(); });
    listing->by_dos_.erase(listing->by_dos_.begin(), named);
    k->listing = std::move(listing);
  }
  return k->listing;
}

uint64_t ListingsRead() { return g_read; }

std::vector<Entry> List(const std::string& host_dir) { return Listed(host_dir)->entries; }

std::optional<std::string> Lookup(const std::string& host_dir, const std::string& dos_name) {
  // A DOS name that fits 8.3 belongs to the first of its spellings in byte
  // order that the directory has (names that fit are named before any short
  // one): the one spelt as the DOS name, which sorts first, by one exact look;
  // else from the directory's names. A short name ("~") could be any long
  // name's: the listing tells.
  if (IsAscii(dos_name) && Fitting(dos_name) == dos_name) {
    if (Exists(host_dir, dos_name) > 0) return dos_name;
    if (dos_name.find('~') == std::string::npos) {
      const auto names = NamesOf(host_dir);
      const std::string* first = nullptr;
      for (const std::string& n : *names)
        if (SameIgnoringCase(n, dos_name) && (!first || n < *first)) first = &n;
      if (first) return *first;
      return std::nullopt;
    }
    // The names that could hold it: a spelling of it, or a long name of its
    // stem and extension; only those are named.
    std::vector<FamilyKey> wanted = {FamilyOf(dos_name)};
    if (std::string key = ShortNameKey(dos_name); !key.empty()) wanted.push_back(FamilyOf(key));
    const Families f = FamiliesOf(host_dir);
    if (auto family = FamilyEntries(*f.names, *f.families, wanted)) {
      for (const Entry& e : *family)
        if (e.dos == dos_name) return e.host;
      return std::nullopt;
    }
  }
  if (const Entry* e = Listed(host_dir)->FindDos(dos_name)) return e->host;
  return std::nullopt;
}

std::string DosNameOf(const std::string& host_dir, const std::string& host_name) {
  // The spelling in upper case sorts before every other and keeps its name.
  // Another ASCII name that fits keeps it unless the directory has a spelling
  // of it that sorts before it (it then has a short name, from the listing).
  if (IsAscii(host_name)) {
    const std::string fitting = Fitting(host_name);
    if (fitting == host_name) return host_name;
    if (!fitting.empty()) {
      bool there = false, earlier = false;
      for (const std::string& n : *NamesOf(host_dir)) {
        if (n == host_name)
          there = true;
        else if (SameIgnoringCase(n, host_name) && n < host_name)  // the cheap test first
          earlier = true;
      }
      if (!there) return "";
      if (!earlier) return fitting;
    }
  }
  // A short name: only the names it could meet (its family) are named.
  const Families f = FamiliesOf(host_dir);
  if (std::find(f.names->begin(), f.names->end(), host_name) == f.names->end()) return "";
  if (auto family = FamilyEntries(*f.names, *f.families, {FamilyOf(host_name)})) {
    for (const Entry& e : *family)
      if (e.host == host_name) return e.dos;
    return "";
  }
  const Entry* e = Listed(host_dir)->FindHost(host_name);
  return e ? e->dos : "";
}

}  // namespace platform::dosname
