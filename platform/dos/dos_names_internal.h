// What the DOS-name files share among themselves (not for other callers).
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/text/sjis.h"

namespace platform::dosname {

// Single-byte characters DOS allows in a name besides letters and digits;
// bytes from 80h on are half-width kana (two-byte characters are checked
// apart).
inline bool AllowedByte(unsigned char c) {
  static constexpr std::array<bool, 256> kAllowed = [] {
    std::array<bool, 256> t{};
    for (int b = 0x80; b < 0x100; ++b) t[b] = true;
    for (int b = 0; b < 0x80; ++b)
      t[b] = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
    for (char b : std::string_view("!#$%&'()-@^_`{}~")) t[static_cast<unsigned char>(b)] = true;
    return t;
  }();
  return kAllowed[c];
}

// The family a host name's short name is drawn in (the group of its
// two-character tails: its stem cut for them, and its extension).
struct FamilyKey {
  uint64_t lo = 0;
  uint32_t hi = 0;
  bool operator==(const FamilyKey&) const = default;
};
FamilyKey FamilyOf(const std::string& host_name);
// A name's family, and whether its name is taken in every family's naming:
// a name that fits 8.3 as it stands and holds a "~" may hold what would be
// a short name of any stem ("__~CL" is of the stem "__").
struct NameFamily {
  FamilyKey key;
  bool everywhere = false;
};
NameFamily NameFamilyOf(const std::string& host_name);
// The DOS names of the entries of a directory (its host_names, with their
// families) whose short names are drawn in one of the families wanted, with
// the names that are taken everywhere: they are the names the whole
// directory's listing gives them. nullopt for a directory too large to tell
// so.
std::optional<std::vector<Entry>> FamilyEntries(const std::vector<std::string>& host_names,
                                                const std::vector<NameFamily>& families,
                                                const std::vector<FamilyKey>& wanted);
// A host name in the family a short DOS name "STEM~XY[.EXT]" is drawn in;
// "" for a DOS name of another form.
std::string ShortNameKey(const std::string& dos_name);

// The indexes of names in their byte order.
std::vector<uint32_t> ByteOrder(const std::vector<std::string>& names);
// The indexes of entries in byte order of their DOS names.
std::vector<uint32_t> DosOrder(const std::vector<Entry>& entries);

}  // namespace platform::dosname
