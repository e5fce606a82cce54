// Byte order of many names (a directory's host names, its DOS names),
// sorted eight bytes at a time past the bytes they share.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/dos/dos_names_internal.h"

namespace platform::dosname {
namespace {

struct Keyed {
  uint64_t key;  // 8 bytes of the name, from the depth being sorted on
  uint32_t idx, size;
};

// Bytes depth .. depth + 7 of s as a number that orders as the bytes do
// (zero bytes past the end).
uint64_t Chunk(std::string_view s, size_t depth) {
  unsigned char b[8] = {};
  if (depth < s.size()) std::memcpy(b, s.data() + depth, std::min<size_t>(8, s.size() - depth));
  uint64_t v = 0;
  for (unsigned char c : b) v = v << 8 | c;
  return v;
}

// Sorts a by key, least significant byte first, passing over the bytes that
// all keys share.
void RadixSort(Keyed* a, Keyed* tmp, size_t n) {
  std::array<std::array<uint32_t, 256>, 8> counts{};
  for (size_t i = 0; i < n; ++i)
    for (int b = 0; b < 8; ++b) ++counts[b][a[i].key >> (8 * b) & 255];
  Keyed *from = a, *to = tmp;
  for (int b = 0; b < 8; ++b) {
    std::array<uint32_t, 256>& c = counts[b];
    if (c[from[0].key >> (8 * b) & 255] == n) continue;
    uint32_t sum = 0;
    for (uint32_t& x : c) sum += std::exchange(x, sum);
    for (size_t i = 0; i < n; ++i) to[c[from[i].key >> (8 * b) & 255]++] = from[i];
    std::swap(from, to);
  }
  if (from != a) std::copy(from, from + n, a);
}

// Sorts the indexes of names, name_of(i) giving the i-th.
template <class NameOf>
class Sorter {
 public:
  explicit Sorter(const NameOf& name_of) : name_of_(name_of) {}

  std::vector<uint32_t> Order(size_t n) {
    std::vector<Keyed> a(n), tmp(n);
    for (uint32_t i = 0; i < n; ++i) a[i] = Keyed{0, i, static_cast<uint32_t>(name_of_(i).size())};
    SortFrom(a.data(), tmp.data(), n, 0);
    std::vector<uint32_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = a[i].idx;
    return order;
  }

 private:
  std::string_view Rest(const Keyed& k, size_t depth) const {
    std::string_view s = name_of_(k.idx);
    return s.substr(std::min(depth, s.size()));
  }

  // How many bytes from depth on all of a's names share.
  size_t SharedBytes(const Keyed* a, size_t n, size_t depth) const {
    std::string_view first = Rest(a[0], depth);
    size_t shared = first.size();
    for (size_t i = 1; i < n && shared; ++i) {
      std::string_view s = Rest(a[i], depth);
      size_t m = std::min(shared, s.size()), j = 0;
      while (j + 8 <= m && std::memcmp(first.data() + j, s.data() + j, 8) == 0) j += 8;
      while (j < m && first[j] == s[j]) ++j;
      shared = j;
    }
    return shared;
  }

  // Sorts a, whose names agree in their first depth bytes, on the rest: past
  // the bytes they all share (the names of one directory often share long
  // stems), on eight bytes, each run agreeing on them sorted on what follows.
  void SortFrom(Keyed* a, Keyed* tmp, size_t n, size_t depth) const {
    auto compare_rest = [&](const Keyed& x, const Keyed& y) {
      return Rest(x, depth) < Rest(y, depth);
    };
    if (n <= 32) {
      std::sort(a, a + n, compare_rest);
      return;
    }
    depth += SharedBytes(a, n, depth);
    for (size_t i = 0; i < n; ++i) a[i].key = Chunk(name_of_(a[i].idx), depth);
    RadixSort(a, tmp, n);
    for (size_t i = 0, j; i < n; i = j) {
      for (j = i + 1; j < n && a[j].key == a[i].key;) ++j;
      if (j - i < 2) continue;
      if (std::all_of(a + i, a + j, [&](const Keyed& k) { return k.size > depth + 8; }))
        SortFrom(a + i, tmp, j - i, depth + 8);
      else  // names that end within these bytes: equal, or holding zero bytes
        std::sort(a + i, a + j, compare_rest);
    }
  }

  const NameOf& name_of_;
};

template <class NameOf>
std::vector<uint32_t> SortedOrder(size_t n, const NameOf& name_of) {
  return Sorter<NameOf>(name_of).Order(n);
}

}  // namespace

std::vector<uint32_t> ByteOrder(const std::vector<std::string>& names) {
  return SortedOrder(names.size(), [&](uint32_t i) { return std::string_view(names[i]); });
}

std::vector<uint32_t> DosOrder(const std::vector<Entry>& entries) {
  return SortedOrder(entries.size(), [&](uint32_t i) { return std::string_view(entries[i].dos); });
}

}  // namespace platform::dosname
