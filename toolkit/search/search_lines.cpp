// The walk over a viewer's display lines: display lines joined into the text
// lines of the file, searched forward or backward, once round.
#include <algorithm>

#include "toolkit/search/search.h"
#include "toolkit/search/search_folded.h"

namespace toolkit {

namespace {

// One text line: display lines first.. joined, with where each begins.
struct Joined {
  int first = 0;
  std::vector<size_t> starts;
  FoldedText folded;

  int Last() const { return first + static_cast<int>(starts.size()) - 1; }
  // The display line and 1-based column of byte pos.
  void At(size_t pos, int& line, int& col) const {
    size_t i =
        static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) -
        1;
    line = first + static_cast<int>(i);
    col = static_cast<int>(pos - starts[i]) + 1;
  }
  LineMatch Located(const TextMatch& m) const {
    LineMatch r;
    At(m.pos, r.line, r.col);
    At(m.pos + m.len - 1, r.end_line, r.end_col);
    ++r.end_col;
    return r;
  }
};

// The first display line of the text line that holds display line n.
int StartOf(DisplayLines& lines, int n) {
  while (n > 1 && lines.Wraps(n - 1)) --n;
  return n;
}

void Gather(DisplayLines& lines, int first, Joined& j) {
  std::string text;
  j.first = first;
  j.starts.clear();
  const int count = lines.Count();
  for (int n = first; n <= count; ++n) {
    j.starts.push_back(text.size());
    text += lines.Text(n);
    if (!lines.Wraps(n)) break;
  }
  Fold(text, j.folded);
}

size_t UnitAt(const FoldedText& f, size_t pos) {
  return static_cast<size_t>(std::lower_bound(f.offsets.begin(), f.offsets.end(), pos) -
                             f.offsets.begin());
}

// The first match beginning on a display line lo..hi.
std::optional<LineMatch> FirstIn(DisplayLines& lines, const SearchPattern& p, int lo, int hi) {
  lo = std::max(lo, 1);
  if (lo > hi) return std::nullopt;
  Joined j;
  for (int n = StartOf(lines, lo); n <= hi; n = j.Last() + 1) {
    Gather(lines, n, j);
    size_t from = j.first < lo ? j.starts[static_cast<size_t>(lo - j.first)] : 0;
    auto m = FindFolded(j.folded, p, UnitAt(j.folded, from));
    if (!m) continue;
    LineMatch r = j.Located(*m);
    if (r.line > hi) return std::nullopt;
    return r;
  }
  return std::nullopt;
}

// The last match beginning on a display line lo..hi.
std::optional<LineMatch> LastIn(DisplayLines& lines, const SearchPattern& p, int lo, int hi) {
  lo = std::max(lo, 1);
  Joined j;
  for (int n = hi; n >= lo;) {
    Gather(lines, StartOf(lines, n), j);
    std::optional<LineMatch> best;
    for (size_t u = 0;;) {
      auto m = FindFolded(j.folded, p, u);
      if (!m) break;
      LineMatch r = j.Located(*m);
      if (r.line > n) break;
      if (r.line >= lo) best = r;
      u = UnitAt(j.folded, m->pos) + 1;
    }
    if (best) return best;
    n = j.first - 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<LineMatch> SearchLines(DisplayLines& lines, const SearchPattern& p, int current,
                                     bool forward) {
  const int count = lines.Count();
  if (p.empty() || count < 1) return std::nullopt;
  current = std::clamp(current, 0, count);  // 0: before the first line
  std::optional<LineMatch> m;
  if (forward) {
    m = FirstIn(lines, p, current + 1, count);
    if (m) return m;
    m = FirstIn(lines, p, 1, current);
  } else {
    m = LastIn(lines, p, 1, current - 1);
    if (m) return m;
    m = LastIn(lines, p, current, count);
  }
  if (m) m->wrapped = true;
  return m;
}

}  // namespace toolkit
