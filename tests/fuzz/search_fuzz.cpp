// Search over any bytes: the first byte splits the input into a searched-for
// text and display lines (cut at every 0Ah, a line ending in 01h wrapping into
// the next). Properties: a match lies inside its text and begins on a
// character boundary; a match the walk over the lines finds, from any line
// and either way, lies on the lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/sjis.h"
#include "tests/fuzz/fuzz_support.h"
#include "toolkit/search/search.h"

namespace {

class Lines : public toolkit::DisplayLines {
 public:
  std::vector<std::string> text;
  std::vector<bool> wraps;
  int Count() const override { return static_cast<int>(text.size()); }
  std::string Text(int n) override { return text[static_cast<size_t>(n - 1)]; }
  bool Wraps(int n) override { return n < Count() && wraps[static_cast<size_t>(n - 1)]; }
};

bool Boundary(std::string_view s, size_t pos) {
  for (size_t i = 0; i < s.size();) {
    if (i == pos) return true;
    if (i > pos) return false;
    i += platform::IsLeadByte(static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
  }
  return pos == s.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t cut = std::min<size_t>(data[0] % 16, bytes.size());
  toolkit::SearchPattern p = toolkit::MakeSearchPattern(bytes.substr(0, cut));
  std::string_view rest = bytes.substr(cut);

  auto m = toolkit::FindText(rest, p);
  if (m) {
    fuzz::Check(m->pos + m->len <= rest.size(), "a match inside its text");
    fuzz::Check(Boundary(rest, m->pos), "a match begins on a character");
  }

  Lines lines;
  for (size_t b = 0; b <= rest.size() && lines.text.size() < 200;) {
    size_t e = rest.find('\n', b);
    if (e == std::string_view::npos) e = rest.size();
    std::string t(rest.substr(b, e - b));
    bool wraps = !t.empty() && t.back() == '\x01';
    if (wraps) t.pop_back();
    lines.text.push_back(t);
    lines.wraps.push_back(wraps);
    b = e + 1;
  }
  const int count = lines.Count();
  for (int current : {0, 1, count / 2, count}) {
    for (bool forward : {true, false}) {
      auto found = toolkit::SearchLines(lines, p, current, forward);
      if (!found) continue;
      fuzz::Check(found->line >= 1 && found->line <= count, "the match's line exists");
      fuzz::Check(found->end_line >= found->line && found->end_line <= count, "its end too");
      fuzz::Check(found->col >= 1, "its column");
    }
  }
  return 0;
}
