// The DOS names of a directory's host names: the names fitting 8.3 as they
// are, the others short names "BASE~TAIL.EXT". Made for every listing of a
// directory, so it is kept quick for tens of thousands of names: the names
// given out are kept packed in flat hash tables, candidates are built in
// place, and the memory they wait on is fetched ahead.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "platform/dos/dos_names_internal.h"
#include "platform/host/host.h"
#include "platform/text/sjis.h"

namespace platform::dosname {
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

// A name's sequence tries as many candidates of one length as there are
// tails, at most 65536 (a nearly full group goes on to longer tails).
uint32_t Tries(int len) { return static_cast<uint32_t>(std::min<uint64_t>(TailSpace(len), 65536)); }

// Where a name's sequence begins for tails of length len.
uint32_t TriesBefore(int len) {
  uint32_t k = 0;
  for (int l = kFirstTail; l < len; ++l) k += Tries(l);
  return k;
}

// A DOS name, or a group's key, of at most 12 bytes as two numbers: byte i in
// bits 8i to 8i + 7 of lo (i < 8) or of hi (i >= 8), zero past the end (no
// name holds a zero byte).
struct Packed {
  uint64_t lo = 0;
  uint32_t hi = 0;
  bool operator==(const Packed&) const = default;
  void Put(size_t i, char c) {
    const auto b = static_cast<unsigned char>(c);
    if (i < 8)
      lo |= uint64_t{b} << (8 * i);
    else if (i < 12)
      hi |= uint32_t{b} << (8 * (i - 8));
  }
  std::string Bytes() const {
    std::string s;
    for (size_t i = 0; i < 12; ++i) {
      auto b = static_cast<char>(i < 8 ? lo >> (8 * i) : hi >> (8 * (i - 8)));
      if (!b) break;
      s += b;
    }
    return s;
  }
};

Packed Pack(std::string_view s) {
  Packed p;
  for (size_t i = 0; i < s.size(); ++i) p.Put(i, s[i]);
  return p;
}

// The key of a group of short names: the same stem and extension around
// tails of one length.
Packed GroupKey(std::string_view stem, std::string_view ext, int len) {
  Packed p;
  size_t n = 0;
  p.Put(n++, static_cast<char>('0' + len));
  for (char c : stem) p.Put(n++, c);
  p.Put(n++, '.');
  for (char c : ext) p.Put(n++, c);
  return p;
}

// An open-addressing hash table of packed names, each with a count.
class CountTable {
 public:
  explicit CountTable(size_t expected) {
    size_t size = 64;
    while (3 * size < 4 * expected) size *= 2;
    Resize(size);
  }
  // The count of key, made 0 when key is new.
  uint32_t& Count(Packed key) {
    if (4 * (used_ + 1) > 3 * size_) Resize(2 * size_);
    for (size_t i = Home(key);; i = (i + 1) & (size_ - 1)) {
      Slot& s = slots_[i];
      if (s.lo == key.lo && s.hi == key.hi) return s.count;
      if (s.lo == 0 && s.hi == 0) {
        s.lo = key.lo;
        s.hi = key.hi;
        ++used_;
        return s.count;
      }
    }
  }
  // Adds key; false when it was there already.
  bool Add(Packed key) { return Count(key)++ == 0; }
  // Starts fetching the slot where key is looked for first.
  void Prefetch(Packed key) const { __builtin_prefetch(&slots_[Home(key)]); }

 private:
  struct Slot {
    uint64_t lo;
    uint32_t hi, count;
  };
  size_t Home(Packed key) const {
    uint64_t h = (key.lo ^ (uint64_t{key.hi} << 21)) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 32;
    return static_cast<size_t>((h * 0xBF58476D1CE4E5B9ull) >> shift_);
  }
  void Resize(size_t size) {
    // calloc: fresh memory comes zeroed, and the pages no name reaches are
    // never touched.
    Slots old(static_cast<Slot*>(std::calloc(size, sizeof(Slot))), &std::free);
    if (!old) throw std::bad_alloc();
    std::swap(old, slots_);
    const size_t old_size = std::exchange(size_, size);
    shift_ = 64;
    for (size_t s = size; s > 1; s /= 2) --shift_;
    used_ = 0;
    for (size_t i = 0; i < old_size; ++i)
      if (old[i].lo || old[i].hi) Count(Packed{old[i].lo, old[i].hi}) = old[i].count;
  }
  using Slots = std::unique_ptr<Slot[], decltype(&std::free)>;
  Slots slots_{nullptr, &std::free};
  size_t size_ = 0, used_ = 0;
  int shift_ = 64;
};

// The DOS names given out in one directory, with a count per group of short
// names, so that a group whose tails are all taken is passed over without
// trying each one.
class NameTable {
 public:
  explicit NameTable(size_t names) : taken_(names), groups_(names) {}
  // A name that fits 8.3; false when another host name has it already.
  bool TakeFitting(std::string_view dos) {
    if (!taken_.Add(Pack(dos))) return false;
    if (dos.find('~') != std::string_view::npos) CountInGroup(dos);
    return true;
  }
  // A short name of the group whose count is given.
  bool TakeShort(Packed dos, uint32_t& group_count) {
    if (!taken_.Add(dos)) return false;
    ++group_count;
    return true;
  }
  uint32_t& GroupCount(Packed key) { return groups_.Count(key); }
  void Prefetch(Packed group, Packed dos) const {
    groups_.Prefetch(group);
    taken_.Prefetch(dos);
  }

 private:
  // A fitting name of the form BASE~TAIL[.EXT] counts in its group.
  void CountInGroup(std::string_view dos) {
    size_t dot = dos.find('.');
    std::string_view base = dos.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : dos.substr(dot + 1);
    for (int n = kFirstTail; n <= kLastTail; ++n) {
      if (base.size() < static_cast<size_t>(n) + 1 || base[base.size() - n - 1] != '~') continue;
      if (base.substr(base.size() - n).find_first_not_of(kTailDigits) != std::string_view::npos)
        return;
      ++groups_.Count(GroupKey(base.substr(0, base.size() - n - 1), ext, n));
      return;
    }
  }
  CountTable taken_, groups_;
};

// How many of the first bytes of s CutBytes(s, n) keeps.
size_t CutLength(std::string_view s, size_t n) {
  size_t end = 0;
  while (end < s.size()) {
    size_t w = IsLeadByte(static_cast<unsigned char>(s[end])) && end + 1 < s.size() ? 2 : 1;
    if (end + w > n) break;
    end += w;
  }
  return end;
}

// What a short name is made of: its base, at most 8 bytes (9 when it ends in
// a two-byte character), and its extension, at most 3.
struct Stem {
  char base[9];
  char ext[5];
  size_t base_n = 0, ext_n = 0;
};

// Stem material for a short name: forbidden characters become "_", blanks
// and points vanish, ASCII letters are upper-cased. Only the first limit
// bytes (or one more, for a two-byte character) are made into out: a short
// name keeps no more. Returns the bytes made.
size_t Clean(std::string_view s, size_t limit, char* out) {
  size_t n = 0;
  for (size_t i = 0; i < s.size() && n < limit; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (IsLeadByte(c) && i + 1 < s.size() && IsTrailByte(static_cast<unsigned char>(s[i + 1]))) {
      out[n++] = s[i];
      out[n++] = s[++i];
    } else if (c == ' ' || c == '.') {
    } else if (c >= 'a' && c <= 'z') {
      out[n++] = static_cast<char>(c - 32);
    } else {
      out[n++] = AllowedByte(c) && !IsLeadByte(c) ? static_cast<char>(c) : '_';
    }
  }
  return n;
}

void ShortStem(const std::string& host, Stem& st) {
  std::string converted;
  std::string_view sj = host;
  const bool ascii = IsAscii(host);
  if (!ascii) sj = converted = Sjis(ComposedUtf8(host));  // "?" where a character has no form
  size_t start = sj.find_first_not_of('.');
  sj = start == std::string_view::npos ? std::string_view() : sj.substr(start);
  size_t dot = std::string_view::npos;
  if (ascii) {
    dot = sj.rfind('.');
  } else {
    for (size_t i = 0; i < sj.size(); ++i) {
      if (IsLeadByte(static_cast<unsigned char>(sj[i])))
        ++i;
      else if (sj[i] == '.')
        dot = i;
    }
  }
  st.base_n = Clean(sj.substr(0, dot), 8, st.base);
  st.ext_n =
      Clean(dot == std::string_view::npos ? std::string_view() : sj.substr(dot + 1), 4, st.ext);
  st.ext_n = CutLength(std::string_view(st.ext, st.ext_n), 3);
  if (st.base_n == 0) st.base[st.base_n++] = '_';
}

// The hash (Fnv1a) of each pending host name, four at a time: each is one
// long chain of multiplications, and four side by side keep the processor
// busy.
std::vector<uint32_t> HashesOf(const std::vector<Entry>& entries,
                               const std::vector<uint32_t>& pending) {
  std::vector<uint32_t> out(pending.size());
  size_t j = 0;
  for (; j + 4 <= pending.size(); j += 4) {
    std::string_view s[4];
    uint32_t h[4];
    size_t common = SIZE_MAX;
    for (int q = 0; q < 4; ++q) {
      s[q] = entries[pending[j + q]].host;
      h[q] = Fnv1a("");
      common = std::min(common, s[q].size());
    }
    for (size_t i = 0; i < common; ++i)
      for (int q = 0; q < 4; ++q) h[q] = (h[q] ^ static_cast<unsigned char>(s[q][i])) * 16777619u;
    for (int q = 0; q < 4; ++q) {
      for (size_t i = common; i < s[q].size(); ++i)
        h[q] = (h[q] ^ static_cast<unsigned char>(s[q][i])) * 16777619u;
      out[j + q] = h[q];
    }
  }
  for (; j < pending.size(); ++j) out[j] = Fnv1a(entries[pending[j]].host);
  return out;
}

// A host name waiting for its short name, made ready a few names ahead.
struct Pending {
  Stem st;
  uint32_t hash;  // of the host name, where the tails are drawn from
};

// The candidates of one tail length: their group, and their form stem "~"
// tail ["." ext] with the tail left out. The stem leaves room for the tail
// within the first eight bytes.
struct Forms {
  Packed group, form;
  size_t at;  // where the tail goes
};

Forms FormsOf(const Stem& st, int len) {
  const std::string_view base(st.base, st.base_n), ext(st.ext, st.ext_n);
  const std::string_view stem = base.substr(0, CutLength(base, static_cast<size_t>(8 - 1 - len)));
  Forms f{GroupKey(stem, ext, len), Pack(stem), stem.size() + 1};
  f.form.Put(f.at - 1, '~');
  if (!ext.empty()) {
    f.form.Put(f.at + len, '.');
    for (size_t i = 0; i < ext.size(); ++i) f.form.Put(f.at + len + 1 + i, ext[i]);
  }
  return f;
}

// The candidate of the sequence's number v.
Packed Candidate(const Forms& f, uint32_t v, int len) {
  uint64_t tail = 0;
  for (int j = 0; j < len; ++j, v /= 36)
    tail |= uint64_t{static_cast<unsigned char>(kTailDigits[v % 36])} << (8 * j);
  return Packed{f.form.lo | tail << (8 * f.at), f.form.hi};
}

// The short name of a host name that does not fit. Its tail after "~" is
// drawn from the long name itself, so it stays the same when other names with
// the same stem come and go; only a tail already taken moves on to the next
// candidate of the name's own sequence, and a group whose tails of one length
// are all taken goes on to longer ones.
std::string ShortName(const Pending& p, NameTable& names, int& tail_len) {
  uint32_t k = 0;
  for (int len = kFirstTail; len <= kLastTail; ++len) {
    const uint64_t space = TailSpace(len);
    const uint32_t end = k + Tries(len);
    const Forms f = FormsOf(p.st, len);
    uint32_t& count = names.GroupCount(f.group);
    if (count >= space) {
      k = end;
      continue;
    }
    for (; k != end; ++k) {
      const Packed cand = Candidate(f, p.hash + k * kTailStep, len);
      if (names.TakeShort(cand, count)) {
        tail_len = len;
        return cand.Bytes();
      }
    }
  }
  return "";  // more than 36^7 names of one stem: the entry stays unnamed
}

// Gives DOS names to entries in byte order of their host names: the names
// fitting 8.3 first, each once, then the short names. The short names are
// made ready a few ahead, and the table slots they will first look at are
// fetched meanwhile (with many names these lookups wait on memory), for the
// tail length the last name took (names of one stem go on to longer tails
// together).
void GiveNames(std::vector<Entry>& entries) {
  NameTable names(entries.size());
  std::vector<uint32_t> pending;
  for (uint32_t i = 0; i < entries.size(); ++i) {
    std::string f = Fitting(entries[i].host);
    if (!f.empty() && names.TakeFitting(f))
      entries[i].dos = std::move(f);
    else
      pending.push_back(i);
  }
  const std::vector<uint32_t> hashes = HashesOf(entries, pending);
  constexpr size_t kAhead = 8;
  std::array<Pending, kAhead> ready;
  int tail_len = kFirstTail;
  auto make_ready = [&](size_t j) {
    Pending& p = ready[j % kAhead];
    ShortStem(entries[pending[j]].host, p.st);
    p.hash = hashes[j];
    const Forms f = FormsOf(p.st, tail_len);
    names.Prefetch(f.group, Candidate(f, p.hash + TriesBefore(tail_len) * kTailStep, tail_len));
  };
  for (size_t j = 0; j < std::min(kAhead, pending.size()); ++j) make_ready(j);
  for (size_t j = 0; j < pending.size(); ++j) {
    const Pending p = ready[j % kAhead];
    if (j + kAhead < pending.size()) make_ready(j + kAhead);
    entries[pending[j]].dos = ShortName(p, names, tail_len);
  }
}

}  // namespace

FamilyKey FamilyOf(const std::string& host) {
  if (IsAscii(host)) {
    // As ShortStem and FormsOf make it, for a name of single bytes: the
    // first five bytes of the cleaned base, the first three of the cleaned
    // extension (after the last point; points at the start are no part).
    const size_t start = std::min(host.find_first_not_of('.'), host.size());
    size_t dot = host.rfind('.');
    if (dot == std::string::npos || dot < start) dot = host.size();
    char stem[8], ext[8];
    const size_t stem_n = Clean(std::string_view(host).substr(start, dot - start),
                                static_cast<size_t>(8 - 1 - kFirstTail), stem);
    const size_t ext_n =
        dot < host.size() ? Clean(std::string_view(host).substr(dot + 1), 3, ext) : 0;
    const Packed group = GroupKey(stem_n ? std::string_view(stem, stem_n) : std::string_view("_"),
                                  std::string_view(ext, ext_n), kFirstTail);
    return FamilyKey{group.lo, group.hi};
  }
  Stem st;
  ShortStem(host, st);
  const Packed group = FormsOf(st, kFirstTail).group;
  return FamilyKey{group.lo, group.hi};
}

NameFamily NameFamilyOf(const std::string& host) {
  // A "~" of a fitting name's DOS form comes from one in the host name (a
  // trail byte 7Eh of a two-byte character starts no short name's tail).
  return {FamilyOf(host),
          host.find('~') != std::string::npos && Fitting(host).find('~') != std::string::npos};
}

std::optional<std::vector<Entry>> FamilyEntries(const std::vector<std::string>& host_names,
                                                const std::vector<NameFamily>& families,
                                                const std::vector<FamilyKey>& wanted) {
  // Fewer names than two-character tails: no group can be full, so every
  // short name has a two-character tail, and two names' DOS names can meet
  // only within one family.
  if (host_names.size() >= TailSpace(kFirstTail) || families.size() != host_names.size())
    return std::nullopt;
  std::vector<std::string> members;
  for (size_t i = 0; i < host_names.size(); ++i)
    if (families[i].everywhere ||
        std::find(wanted.begin(), wanted.end(), families[i].key) != wanted.end())
      members.push_back(host_names[i]);
  return NameEntries(std::move(members));
}

std::string ShortNameKey(const std::string& dos_name) {
  // "STEM~XY[.EXT]" as a host name of that stem would have it.
  size_t dot = dos_name.find('.');
  std::string base = dos_name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : dos_name.substr(dot);
  if (base.size() < 3 || base[base.size() - 3] != '~') return "";
  for (size_t i = base.size() - 2; i < base.size(); ++i)
    if (!std::strchr(kTailDigits, base[i]) || base[i] == 0) return "";
  std::string stem = base.substr(0, base.size() - 3);
  return (stem.empty() ? "_" : stem) + ext;
}

std::vector<Entry> NameEntries(std::vector<std::string> host_names) {
  std::vector<uint32_t> order = ByteOrder(host_names);
  std::vector<Entry> out(host_names.size());
  for (size_t i = 0; i < out.size(); ++i) out[i].host = std::move(host_names[order[i]]);
  GiveNames(out);
  return out;
}

}  // namespace platform::dosname
