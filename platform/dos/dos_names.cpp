#include "platform/dos/dos_names.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "platform/host.h"
#include "platform/settings.h"
#include "platform/sjis.h"

namespace platform::dosname {
namespace {

bool IsAscii(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Single-byte characters DOS allows in a name besides letters and digits.
bool AllowedByte(unsigned char c) {
  if (c >= 0x80) return true;  // half-width kana (two-byte characters are checked apart)
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Splits a Shift-JIS component at its one point; false when there are more.
bool SplitDot(std::string_view s, std::string& base, std::string& ext, bool& dot) {
  base.clear();
  ext.clear();
  dot = false;
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::string& to = dot ? ext : base;
    if (IsLeadByte(c) && i + 1 < s.size()) {
      to += s.substr(i, 2);
      ++i;
    } else if (c == '.') {
      if (dot) return false;
      dot = true;
    } else {
      to += static_cast<char>(c);
    }
  }
  return true;
}

bool CheckChars(std::string_view s, bool allow_wild) {
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (IsLeadByte(c)) {
      if (i + 1 >= s.size() || !IsTrailByte(static_cast<unsigned char>(s[i + 1]))) return false;
      ++i;
    } else if (!AllowedByte(c) && !(allow_wild && (c == '*' || c == '?'))) {
      return false;
    }
  }
  return true;
}

// Whether DOS reads a name as a character device rather than a file: the
// standard devices with or without an extension, and the converter's. A host
// file so named gets a short name, so that its DOS name opens the file.
bool NamesDevice(const std::string& dos_name) {
  static const std::string_view kDevices[] = {"NUL",  "CON",  "PRN",  "AUX",  "CLOCK$",
                                              "COM1", "COM2", "COM3", "COM4", "LPT1",
                                              "LPT2", "LPT3", "MS$KANJI", "ATOKF%%%"};
  std::string base = UpperAscii(dos_name.substr(0, dos_name.find('.')));
  return std::find(std::begin(kDevices), std::end(kDevices), base) != std::end(kDevices);
}

// Shift-JIS form of a host name, or nullopt when it has none.
std::optional<std::string> SjisName(const std::string& host) {
  if (IsAscii(host)) return host;
  std::string sj = Sjis(host);
  if (Utf8(sj) != host) return std::nullopt;
  return sj;
}

// Stem material for a short name: forbidden characters become "_", blanks
// and points vanish, upper case.
// Only the first limit bytes (or a little more) are made: a short name keeps
// no more.
std::string Clean(std::string_view s, size_t limit) {
  std::string out;
  for (size_t i = 0; i < s.size() && out.size() < limit; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (IsLeadByte(c) && i + 1 < s.size() && IsTrailByte(static_cast<unsigned char>(s[i + 1]))) {
      out += s.substr(i, 2);
      ++i;
    } else if (c == ' ' || c == '.') {
    } else {
      out += AllowedByte(c) && !IsLeadByte(c) ? static_cast<char>(c) : '_';
    }
  }
  return UpperAscii(out);
}

void ShortStem(const std::string& host, std::string& base, std::string& ext) {
  std::string sj = IsAscii(host) ? host : Sjis(host);  // "?" where a character has no form
  size_t start = sj.find_first_not_of('.');
  sj = start == std::string::npos ? std::string() : sj.substr(start);
  size_t dot = std::string::npos;
  for (size_t i = 0; i < sj.size(); ++i) {
    if (IsLeadByte(static_cast<unsigned char>(sj[i]))) ++i;
    else if (sj[i] == '.') dot = i;
  }
  std::string_view all = sj;
  base = Clean(all.substr(0, dot), 8);
  ext = CutBytes(Clean(dot == std::string::npos ? "" : all.substr(dot + 1), 4), 3);
  if (base.empty()) base = "_";
}

void FcbFields(const std::string& s, char out[11]) {
  std::fill(out, out + 11, ' ');
  std::string base, ext;
  bool dot;
  if (s == "." || s == "..") {
    base = s;
  } else {
    SplitDot(s, base, ext, dot);
  }
  auto fill = [](const std::string& part, char* f, size_t n) {
    for (size_t i = 0; i < n && i < part.size(); ++i) {
      if (part[i] == '*') {
        std::fill(f + i, f + n, '?');
        return;
      }
      f[i] = part[i];
    }
  };
  fill(base, out, 8);
  fill(ext, out + 8, 3);
}

}  // namespace

std::vector<std::string> SplitPath(std::string_view p) {
  std::vector<std::string> out;
  std::string cur;
  for (size_t i = 0; i < p.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (IsLeadByte(c) && i + 1 < p.size()) {
      cur += p.substr(i, 2);
      ++i;
    } else if (c == '\\' || c == '/') {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += static_cast<char>(c);
    }
  }
  out.push_back(cur);
  return out;
}

std::optional<std::string> Normalize(std::string_view comp, bool allow_wild) {
  while (!comp.empty() && comp.back() == ' ') comp.remove_suffix(1);
  if (comp.empty()) return std::nullopt;
  if (comp == "." || comp == "..") return std::string(comp);
  std::string base, ext;
  bool dot;
  if (!SplitDot(comp, base, ext, dot) || base.empty()) return std::nullopt;
  if (!CheckChars(base, allow_wild) || !CheckChars(ext, allow_wild)) return std::nullopt;
  std::string out = UpperAscii(CutBytes(base, 8));
  if (!ext.empty()) out += "." + UpperAscii(CutBytes(ext, 3));
  return out;
}

std::string Fitting(const std::string& host) {
  // 8 + 1 + 3 bytes at most, and a character's UTF-8 form is at most three
  // times its Shift-JIS one.
  if (host.size() > 36 || (host.size() > 12 && IsAscii(host))) return "";
  std::optional<std::string> sj = SjisName(host);
  if (!sj) return "";
  std::string base, ext;
  bool dot;
  if (!SplitDot(*sj, base, ext, dot) || base.empty() || (dot && ext.empty())) return "";
  if (base.size() > 8 || ext.size() > 3 || !CheckChars(base, false) || !CheckChars(ext, false))
    return "";
  if (NamesDevice(*sj)) return "";
  return UpperAscii(*sj);
}

namespace {

constexpr char kTailDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr uint32_t kTailStep = 2654435761u;
// Tails are 2 characters long, then 3, ... up to 7 (the base then empty).
constexpr int kFirstTail = 2, kLastTail = 7;

uint64_t TailSpace(int len) {
  uint64_t n = 1;
  for (int i = 0; i < len; ++i) n *= 36;
  return n;
}

// The DOS names given out in one directory, with a count per group of short
// names (the same base and extension around tails of one length), so that a
// group whose tails are all taken is passed over without trying each one.
class NameTable {
 public:
  explicit NameTable(size_t names) { taken_.reserve(names); }
  bool Take(const std::string& dos) {
    if (!taken_.insert(dos).second) return false;
    int len = 0;
    std::string key = GroupOf(dos, len);
    if (len) ++counts_[key];
    return true;
  }
  bool Full(const std::string& key, int len) const {
    auto it = counts_.find(key);
    return it != counts_.end() && static_cast<uint64_t>(it->second) >= TailSpace(len);
  }
  static std::string Key(const std::string& base, const std::string& ext, int len) {
    return std::string(1, static_cast<char>('0' + len)) + base + "." + ext;
  }

 private:
  // The group of a name of the form BASE~TAIL[.EXT]; len 0 when it has none.
  static std::string GroupOf(const std::string& dos, int& len) {
    size_t dot = dos.find('.');
    std::string_view base = std::string_view(dos).substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : dos.substr(dot + 1);
    for (int n = kFirstTail; n <= kLastTail; ++n) {
      if (base.size() < static_cast<size_t>(n) + 1 || base[base.size() - n - 1] != '~') continue;
      std::string_view tail = base.substr(base.size() - n);
      if (tail.find_first_not_of(kTailDigits) != std::string_view::npos) return "";
      len = n;
      return Key(std::string(base.substr(0, base.size() - n - 1)), ext, n);
    }
    return "";
  }
  std::unordered_set<std::string> taken_;
  std::unordered_map<std::string, int> counts_;
};

// The short name of a host name that does not fit. Its tail after "~" is
// drawn from the long name itself, so it stays the same when other names with
// the same stem come and go; only a tail already taken moves on to the next
// candidate of the name's own sequence, and a group whose tails of one length
// are all taken goes on to longer ones.
std::string ShortName(const std::string& host, NameTable& names) {
  std::string base, ext;
  ShortStem(host, base, ext);
  const std::string dot_ext = ext.empty() ? "" : "." + ext;
  const uint32_t h = Fnv1a(host);
  uint32_t k = 0;
  for (int len = kFirstTail; len <= kLastTail; ++len) {
    const uint64_t space = TailSpace(len);
    // The sequence's candidates for this length: as many as there are tails,
    // at most 65536 (a nearly full group goes on to longer tails).
    const uint32_t tries = static_cast<uint32_t>(std::min<uint64_t>(space, 65536));
    const std::string stem = CutBytes(base, static_cast<size_t>(8 - 1 - len));
    const uint32_t end = k + tries;
    if (names.Full(NameTable::Key(stem, ext, len), len)) {
      k = end;
      continue;
    }
    for (; k != end; ++k) {
      uint32_t v = h + k * kTailStep;
      std::string cand = stem + "~";
      for (int j = 0; j < len; ++j, v /= 36) cand += kTailDigits[v % 36];
      cand += dot_ext;
      if (names.Take(cand)) return cand;
    }
  }
  return "";  // more than 36^7 names of one stem: the entry stays unnamed
}

}  // namespace

std::vector<Entry> NameEntries(std::vector<std::string> host_names) {
  std::sort(host_names.begin(), host_names.end());
  std::vector<Entry> out(host_names.size());
  NameTable names(host_names.size());
  std::vector<size_t> pending;
  for (size_t i = 0; i < host_names.size(); ++i) {
    out[i].host = std::move(host_names[i]);
    std::string f = Fitting(out[i].host);
    if (!f.empty() && names.Take(f))
      out[i].dos = std::move(f);
    else
      pending.push_back(i);
  }
  for (size_t i : pending) out[i].dos = ShortName(out[i].host, names);
  return out;
}

bool HasWild(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

bool WildMatch(const std::string& pattern, const std::string& name) {
  char p[11], n[11];
  FcbFields(pattern, p);
  FcbFields(name, n);
  for (int i = 0; i < 11; ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

std::string JoinHost(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

std::string NormalHost(const std::string& path) {
  std::string p = path;
  if (p.empty() || p[0] != '/') {
    char buf[4096];
    std::string cwd = getcwd(buf, sizeof buf) ? buf : "/";
    p = cwd + "/" + p;
  }
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string c = p.substr(i, j - i);
    if (c == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!c.empty() && c != ".") {
      parts.push_back(c);
    }
    i = j + 1;
  }
  std::string out;
  for (auto& c : parts) out += "/" + c;
  return out.empty() ? "/" : out;
}

DriveTable::DriveTable() {
  roots_['C' - 'A'] = settings::kDefaultDriveCRoot;
  for (char d = 'A'; d <= 'Z'; ++d) {
    std::string var = std::string(settings::kDrivePrefix) + d;
    if (const char* v = std::getenv(var.c_str()); v && *v) roots_[d - 'A'] = NormalHost(v);
  }
}

const std::string* DriveTable::Root(char drive) const {
  if (drive >= 'a' && drive <= 'z') drive = static_cast<char>(drive - 32);
  if (drive < 'A' || drive > 'Z' || roots_[drive - 'A'].empty()) return nullptr;
  return &roots_[drive - 'A'];
}

void DriveTable::Set(char drive, std::string host_dir) {
  if (drive >= 'a' && drive <= 'z') drive = static_cast<char>(drive - 32);
  if (drive >= 'A' && drive <= 'Z') roots_[drive - 'A'] = host_dir.empty() ? "" : NormalHost(host_dir);
}

std::optional<std::pair<char, std::string>> DriveTable::Locate(const std::string& host_path) const {
  std::string p = NormalHost(host_path);
  std::optional<std::pair<char, std::string>> best;
  size_t best_len = 0;
  for (int d = 0; d < 26; ++d) {
    const std::string& r = roots_[d];
    if (r.empty()) continue;
    bool inside = r == "/" || p == r || (p.compare(0, r.size(), r) == 0 && p[r.size()] == '/');
    if (!inside || (best && r.size() <= best_len)) continue;
    best_len = r.size();
    std::string rest = r == "/" ? p.substr(1) : p.substr(std::min(p.size(), r.size() + 1));
    best = std::make_pair(static_cast<char>('A' + d), rest);
  }
  return best;
}

}  // namespace platform::dosname
