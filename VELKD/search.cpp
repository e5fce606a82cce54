#include "VELKD/search.h"

#include <algorithm>
#include <string>

#include "VELKD/display.h"
#include "VELKD/index.h"
#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/menu/menu.h"
#include "toolkit/search/search.h"
#include "toolkit/window/window.h"

namespace velkd {

namespace {

platform::Console& Con() { return platform::console(); }

class DocumentLines : public toolkit::DisplayLines {
 public:
  explicit DocumentLines(const DocumentState& d) : d_(d) {}
  int Count() const override { return d_.LineCount; }
  std::string Text(int n) override { return ReadDisplayLine(d_, n); }
  bool Wraps(int n) override { return DisplayLineWraps(d_, n); }

 private:
  const DocumentState& d_;
};

// The match's bytes on the rows that show them: in the cursor row's reverse
// colours turned round, so that they stand out there too.
void MarkMatch(DocumentState& d, const toolkit::LineMatch& m) {
  for (int line = m.line; line <= m.end_line; ++line) {
    int k = line - d.TopLine + 1;
    if (k < 1 || k > kTextRows) continue;
    // A control character at a row's start is not shown: the row moved left.
    std::string shown = ReadDisplayLine(d, line);
    int shift = !shown.empty() && static_cast<unsigned char>(shown[0]) < 28 ? 1 : 0;
    int from = (line == m.line ? m.col : 1) - shift;
    int to = std::min(line == m.end_line ? m.end_col : kRowBytes + 1, kRowBytes + 1) - shift;
    from = std::max(from, 1);
    if (to <= from) continue;
    if (k == d.CursorTextRow)
      Con().Color(7, 0);
    else
      Con().Color(0, 7);
    Con().Locate(k + 2, from);
    Con().Print(d.Row(k).substr(static_cast<size_t>(from - 1), static_cast<size_t>(to - from)));
  }
  Con().Color(7, 0);
}

// The notice of a search that went round: row 25 before the hint.
constexpr size_t kNoticeBytes = 12;

void Notice(const std::string& utf8) {
  Con().Color(6, 0);
  Con().Locate(25, 1);
  Con().Print(platform::Sjis(utf8));
  Con().Color(7, 0);
}

void Find(DocumentState& d, bool forward) {
  IndexRest(d);  // every display line the document has
  toolkit::SearchPattern p = toolkit::MakeSearchPattern(d.SearchText);
  DocumentLines lines(d);
  std::optional<toolkit::LineMatch> m = toolkit::SearchLines(lines, p, d.CurrentLine(), forward);
  if (!m) {
    toolkit::MenuOff();
    toolkit::Alert(1, platform::Sjis("見つかりません"), 10, 25, 13, 55, "", "", "");
    toolkit::MenuOn();
    RedrawText(d);
    return;
  }
  d.JumpBack = {d.TopLine, d.CursorTextRow};
  if (m->line < d.TopLine || m->line > d.TopLine + kTextRows - 1) {
    d.TopLine =
        static_cast<int16_t>(std::max(1, std::min<int>(m->line, d.LineCount - (kTextRows - 1))));
    RefillRows(d, d.TopLine);
  }
  d.CursorTextRow = static_cast<int16_t>(m->line - d.TopLine + 1);
  RedrawText(d);
  MarkMatch(d, *m);
  if (m->wrapped) Notice(forward ? "先頭から検索" : "末尾から検索");
  d.SearchMarked = true;
}

}  // namespace

void SearchCommand(DocumentState& d, SearchKey key) {
  if (key == SearchKey::kAsk || d.SearchText.empty()) {
    toolkit::MenuOff();
    std::optional<std::string> typed = toolkit::AskSearchText(d.SearchText);
    toolkit::MenuOn();
    if (!typed || typed->empty()) return;  // Esc, or nothing to look for
    d.SearchText = *typed;
  }
  Find(d, key != SearchKey::kPrevious);
}

void ClearSearchMarks(DocumentState& d) {
  if (!d.SearchMarked) return;
  d.SearchMarked = false;
  RedrawText(d);
  Con().Locate(25, 1);
  Con().Print(std::string(kNoticeBytes, ' '));
}

}  // namespace velkd
