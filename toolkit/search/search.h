// Search in the viewers' text. Matching is on Shift-JIS bytes, character by
// character: a match never begins on a second byte, ASCII letters match in
// either case, and full-width and half-width forms are one (Ａ = A, ０ = 0,
// ｶﾞ = ガ, ｰ = ー). It runs on text lines, the display lines of one line of
// the file joined again, so a match may cross the 80-column wrap.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// A searched-for text, folded once.
struct SearchPattern {
  std::vector<uint16_t> units;  // one folded character each
  bool empty() const { return units.empty(); }
};
SearchPattern MakeSearchPattern(std::string_view sjis);

struct TextMatch {
  size_t pos = 0;  // first byte of the match in the text
  size_t len = 0;  // bytes it covers there
};
// The first match that begins at or after byte `from` of text.
std::optional<TextMatch> FindText(std::string_view text, const SearchPattern& p, size_t from = 0);

// What a viewer lends the search: its display lines 1..count, each with
// whether the file's line goes on in the next display line (a wrap).
class DisplayLines {
 public:
  virtual ~DisplayLines() = default;
  virtual int Count() const = 0;
  // The bytes display line n shows, one byte per screen column.
  virtual std::string Text(int n) = 0;
  virtual bool Wraps(int n) = 0;
};

// A match as the page shows it: the display line and the 1-based column of
// its first character, and of the byte behind its last (possibly on a later
// display line).
struct LineMatch {
  int line = 0, col = 0;
  int end_line = 0, end_col = 0;
  bool wrapped = false;  // found only after going round the end of the lines
};
// Forward: the first match that begins on a display line after `current`,
// then, once round, from line 1 up to `current` itself. Backward: the last
// match that begins before `current`, then, once round, from the last line
// back to `current`.
std::optional<LineMatch> SearchLines(DisplayLines& lines, const SearchPattern& p, int current,
                                     bool forward);

// The "検索" dialog: one edit field, offered with `last`. The typed text, or
// nothing for Esc. The window is closed again before it returns.
std::optional<std::string> AskSearchText(const std::string& last);

// The longest text the dialog takes, in bytes.
constexpr int kSearchTextBytes = 200;

}  // namespace toolkit
