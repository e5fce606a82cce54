#include "VELKV/search.h"

#include <algorithm>
#include <string>

#include "VELKV/jumps.h"
#include "VELKV/page.h"
#include "VELKV/text_store.h"
#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/search/search.h"
#include "toolkit/window/window.h"

namespace velkv {

namespace {

platform::Console& Con() { return platform::console(); }

// The viewer's display lines as the search reads them.
class ViewerLines : public toolkit::DisplayLines {
 public:
  explicit ViewerLines(const ViewerState& v) : v_(v) {}
  int Count() const override { return v_.TotalLines; }
  std::string Text(int n) override { return LineText(v_, n); }
  bool Wraps(int n) override { return LineWraps(v_, n); }

 private:
  const ViewerState& v_;
};

int PageRowOf(ViewerState& v, int line) {
  for (int k = 1; k <= kPageRows; ++k)
    if (v.Row(k).RowLine == line) return k;
  return 0;
}

// The match's bytes on the rows that show them, reversed.
void MarkMatch(ViewerState& v, const toolkit::LineMatch& m) {
  Con().Color(0, 7);
  for (int line = m.line; line <= m.end_line; ++line) {
    int k = PageRowOf(v, line);
    if (k == 0) continue;
    int from = line == m.line ? m.col : 1;
    int to = line == m.end_line ? m.end_col : kRowBytes + 1;
    to = std::min(to, kRowBytes + 1);
    if (to <= from) continue;
    Con().Locate(k + 3, from);
    Con().Print(
        v.Row(k).RowText.substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from)));
  }
  Con().Color(7, 0);
}

// The notice of a search that went round stands on row 25 behind the hint.
constexpr int kNoticeCol = 24;
constexpr size_t kNoticeBytes = 20;

void Notice(const std::string& utf8) {
  Con().Color(6, 0);
  Con().Locate(25, kNoticeCol);
  Con().Print(platform::Sjis(utf8));
  Con().Color(7, 0);
}

void Find(ViewerState& v, bool forward) {
  toolkit::SearchPattern p = toolkit::MakeSearchPattern(v.SearchText);
  int current = v.Row(v.CursorRow - 3).RowLine;
  if (current == 0) current = std::max<int>(v.Row(1).RowLine, 1);
  ViewerLines lines(v);
  std::optional<toolkit::LineMatch> m = toolkit::SearchLines(lines, p, current, forward);
  if (!m) {
    toolkit::Alert(1, platform::Sjis("見つかりません"), 10, 25, 13, 55, "", "", "");
    return;
  }
  // As a line jump: the page before it is the one "F: ジャンプ前" goes back to.
  v.SavedTopLine = v.Row(1).RowLine;
  if (PageRowOf(v, m->line) == 0) FillPage(v, m->line);
  DrawPage(v);
  v.CursorRow = static_cast<int16_t>(std::max(PageRowOf(v, m->line), 1) + 3);
  v.CursorCol = static_cast<int16_t>(std::clamp(m->col, 1, kRowBytes));
  MarkMatch(v, *m);
  if (m->wrapped) Notice(forward ? "先頭から検索しました" : "末尾から検索しました");
  v.SearchMarked = true;
}

}  // namespace

void SearchCommand(ViewerState& v, SearchKey key) {
  if (key == SearchKey::kAsk || v.SearchText.empty()) {
    std::optional<std::string> typed = toolkit::AskSearchText(v.SearchText);
    if (!typed || typed->empty()) return;  // Esc, or nothing to look for
    v.SearchText = *typed;
  }
  Find(v, key != SearchKey::kPrevious);
}

void ClearSearchMarks(ViewerState& v) {
  if (!v.SearchMarked) return;
  v.SearchMarked = false;
  DrawPage(v);
  Con().Locate(25, kNoticeCol);
  Con().Print(std::string(kNoticeBytes, ' '));
}

}  // namespace velkv
