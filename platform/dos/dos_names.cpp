/*
 * Converts names and paths between DOS and host forms, treating DOS names as Shift-JIS bytes. A
 * DOS path is cut by SplitPath and each component brought to 8.3 form by Normalize, which shortens
 * what is too long; Fitting goes the other way and takes a host name only if it is 8.3 already,
 * giving an empty string otherwise. WildMatch compares such names as blank-padded fields.
 * DriveTable holds a host root for each drive letter, read from the environment at construction,
 * and Locate finds the drive a host path lies on by comparing text, so paths are first put through
 * NormalHost.
 */
#include "platform/dos/dos_names.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/dos/dos_names_internal.h"
#include "platform/host/settings.h"
#include "platform/text/sjis.h"

namespace platform::dosname {
namespace {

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
      // A lead byte needs a valid trail byte after it; a name cut in the middle of a character is
      // refused.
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
  static const std::string_view kDevices[] = {"NUL",  "CON",  "PRN",      "AUX",     "CLOCK$",
                                              "COM1", "COM2", "COM3",     "COM4",    "LPT1",
                                              "LPT2", "LPT3", "MS$KANJI", "ATOKF%%%"};
  // Only the part before the first point counts, so "nul.txt" gives "NUL" and is a device too.
  std::string base = UpperAscii(dos_name.substr(0, dos_name.find('.')));
  return std::find(std::begin(kDevices), std::end(kDevices), base) != std::end(kDevices);
}

// Fitting for an ASCII name, in one pass over its bytes.
std::string FittingAscii(std::string_view s) {
  size_t dot = std::string_view::npos;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '.') {
      if (!AllowedByte(static_cast<unsigned char>(s[i]))) return "";
    } else if (dot != std::string_view::npos) {
      return "";
    } else {
      dot = i;
    }
  }
  const size_t base = std::min(dot, s.size()),
               ext = dot == std::string_view::npos ? 0 : s.size() - dot - 1;
  // "README" has base 6 and no extension and passes; "A." fails because a point must be followed
  // by something.
  if (base == 0 || base > 8 || ext > 3 || (dot != std::string_view::npos && ext == 0)) return "";
  std::string up = UpperAscii(s);
  return NamesDevice(up) ? "" : up;
}

// Shift-JIS form of a host name (composed: a decomposed が is one
// character), or nullopt when it has none.
std::optional<std::string> SjisName(const std::string& host) {
  if (IsAscii(host)) return host;
  std::string composed = ComposedUtf8(host);
  std::string sj = Sjis(composed);
  // A character without a Shift-JIS form does not survive the way there and back, so a difference
  // means the name cannot be expressed.
  if (Utf8(sj) != composed) return std::nullopt;
  return sj;
}

void FcbFields(const std::string& s, char out[11]) {
  std::fill(out, out + 11, ' ');
  std::string base, ext;
  bool dot;
  // The points of these two are the name itself, not a separator, so they skip SplitDot.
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
    // The pair is copied whole because a trail byte can be 0x5C, the code of the backslash, and
    // would otherwise split the path inside a character.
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
  // The last component is added even when empty, so "\A\" gives "", "A", "" and an empty path
  // gives one empty component.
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
  // An empty extension drops its point, so "a." and "a" both become "A".
  if (!ext.empty()) out += "." + UpperAscii(CutBytes(ext, 3));
  return out;
}

std::string Fitting(const std::string& host) {
  // 8 + 1 + 3 bytes at most, and a character's UTF-8 form is at most three
  // times its Shift-JIS one (decomposed too: か and a sound mark are six).
  if (host.size() > 36) return "";
  if (IsAscii(host)) return host.size() > 12 ? "" : FittingAscii(host);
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

bool HasWild(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// Both names must be in the same case, since bytes are compared exactly. A question mark also
// matches padding, so "A?" finds "A", while "*" leaves the extension blank and finds only names
// without one.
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

// Works on the text alone and does not resolve links. "/a/../b/./c/" becomes "/b/c", a ".." above
// the root is dropped, and only the root itself ends in a slash.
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
  // The drive settings in one look at the environment rather than a search
  // of it for each letter; the first of a name counts, as for getenv.
  const std::string_view prefix = settings::kDrivePrefix;
  uint32_t seen = 0;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry = *e;
    // Room for the letter and the equals sign is checked here, which keeps the two index reads
    // below in bounds.
    if (entry.size() < prefix.size() + 2 || !entry.starts_with(prefix)) continue;
    const char d = entry[prefix.size()];
    if (d < 'A' || d > 'Z' || entry[prefix.size() + 1] != '=' || (seen >> (d - 'A') & 1)) continue;
    // Marked before the value is looked at, so an empty first entry still shuts out later ones and
    // leaves the root as it was.
    seen |= uint32_t{1} << (d - 'A');
    if (const std::string_view v = entry.substr(prefix.size() + 2); !v.empty())
      roots_[d - 'A'] = NormalHost(std::string(v));
  }
}

// Null means the letter is invalid or has no root. The pointer leads into the table, so a later
// Set on that drive changes what it shows.
const std::string* DriveTable::Root(char drive) const {
  if (drive >= 'a' && drive <= 'z') drive = static_cast<char>(drive - 32);
  if (drive < 'A' || drive > 'Z' || roots_[drive - 'A'].empty()) return nullptr;
  return &roots_[drive - 'A'];
}

void DriveTable::Set(char drive, std::string host_dir) {
  if (drive >= 'a' && drive <= 'z') drive = static_cast<char>(drive - 32);
  if (drive >= 'A' && drive <= 'Z')
    roots_[drive - 'A'] = host_dir.empty() ? "" : NormalHost(host_dir);
}

std::optional<std::pair<char, std::string>> DriveTable::Locate(const std::string& host_path) const {
  std::string p = NormalHost(host_path);
  std::optional<std::pair<char, std::string>> best;
  size_t best_len = 0;
  for (int d = 0; d < 26; ++d) {
    const std::string& r = roots_[d];
    if (r.empty()) continue;
    // The slash after the root is required so that "/home/ab" does not count as inside "/home/a".
    bool inside = r == "/" || p == r || (p.compare(0, r.size(), r) == 0 && p[r.size()] == '/');
    // The longest root wins, so a drive set on a subdirectory is preferred; with equal roots the
    // earlier letter stays.
    if (!inside || (best && r.size() <= best_len)) continue;
    best_len = r.size();
    // With root "/home/u" and path "/home/u/doc/a" the cut is at 8, leaving "doc/a". When the path
    // is the root itself, min keeps the cut within the string and the rest is empty.
    std::string rest = r == "/" ? p.substr(1) : p.substr(std::min(p.size(), r.size() + 1));
    best = std::make_pair(static_cast<char>('A' + d), rest);
  }
  return best;
}

}  // namespace platform::dosname
