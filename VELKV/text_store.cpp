#include "VELKV/text_store.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/text/line_end.h"
#include "platform/text/sjis.h"

namespace velkv {

namespace {

// A block of kBlockBytes bytes as the channel lends it.
using Block = std::string_view;

// Byte count of the first `count` bytes without trailing blanks.
int32_t TrimmedLength(const Block& bytes, int32_t count) {
  while (count > 0 && bytes[static_cast<size_t>(count - 1)] == ' ') --count;
  return count;
}

// Where a display line that has no line end in its block ends; `got` is the
// number of the file's bytes in the block. The character that covers byte 80
// is found by walking the characters from behind the last byte before byte
// 80 that is no lead byte: a character always ends at such a byte, so the
// walk agrees with one from the line's start.
int32_t WrapStep(const Block& block, int got) {
  auto lead = [&block](int i) {
    return platform::IsLeadByte(static_cast<unsigned char>(block[static_cast<size_t>(i)]));
  };
  int i = kRowBytes - 1;  // 0-based offset of byte 80
  while (i > 0 && lead(i - 1)) --i;
  while (i < kRowBytes - 1) i += lead(i) ? 2 : 1;
  // A two-byte character starting at byte 80 moves to the next display line,
  // unless its lead byte is the file's last byte (then it stands alone).
  bool straddles = i == kRowBytes - 1 && lead(kRowBytes - 1) && got > kRowBytes;
  return straddles ? kRowBytes - 1 : kRowBytes;
}

// Where the first line end (CR or LF) of a block stands; npos for none.
size_t LineEnd(const Block& block) { return platform::FirstLineEnd(block); }

// The bytes of the display line that starts at q and whether the file goes
// on behind it, from the block read at q (`got` of its bytes are the
// file's): CR LF, a lone CR or a lone LF ends a line, else it wraps. The
// file's end is asked of the channel only when the step reaches past the
// block.
struct Step {
  int32_t bytes = 0;
  bool more = false;
  bool empty_rest = false;  // nothing but blanks remain: no line at all
};
[[gnu::always_inline]] inline Step NextLine(platform::Dos& dos, const Block& block, int got,
                                            int32_t q) {
  Step s;
  size_t end = LineEnd(block);
  if (end != std::string::npos) {
    s.bytes = static_cast<int32_t>(end) + 1;
    if (block[end] == '\r' && end + 1 < block.size()) {
      if (block[end + 1] == '\n') ++s.bytes;
    } else if (block[end] == '\r') {
      // The CR is the block's last byte: the byte behind it decides.
      std::string_view next;
      if (dos.ReadBlock(kFileChannel, q + s.bytes, 1, next) == 0) return s;
      if (next[0] != '\n') {
        s.more = true;
        return s;
      }
      ++s.bytes;
      s.more = !dos.Eof(kFileChannel);
      return s;
    }
  } else if (got < kRowBytes) {
    // The file's last line has no line end. The blanks at the end of the
    // file are ignored: the line, and the scan, end at its last non-blank
    // byte; a rest of nothing but blanks is no line at all.
    s.bytes = TrimmedLength(block, got);
    s.empty_rest = s.bytes == 0 && got > 0;
    return s;
  } else {
    s.bytes = WrapStep(block, got);
  }
  s.more = s.bytes < got || (got == kBlockBytes && s.bytes >= got && !dos.Eof(kFileChannel));
  return s;
}

// The line ends of the file ahead of the scan, found many lines at a time:
// a display line that ends within its block is known from them alone, and
// its bytes are read (converted, for a file read in its Shift-JIS form) only
// where the page shows them.
class LineEndsAhead {
 public:
  explicit LineEndsAhead(platform::Dos& dos) : dos_(dos) {}

  // Looks at the file's start; false when the channel finds no line ends
  // (a file read as it is, whose block reads cost no more).
  bool Start() {
    Reach(kBlockBytes + 1);
    return !(done_ && ends_.empty());
  }

  // The step of the display line at q, as NextLine gives it, when a line end
  // lies in its block; false when the block's bytes are needed (a line that
  // wraps, the file's last line without a line end).
  bool Next(int32_t q, Step& s) {
    Reach(q + kBlockBytes + 1);  // the block and the two bytes behind it
    while (next_ < ends_.size() && ends_[next_].pos < q) ++next_;
    if (next_ == ends_.size() || ends_[next_].pos > q + kBlockBytes - 1) return false;
    const platform::LineEndMark& e = ends_[next_];
    s = Step{};
    s.bytes = e.pos - q + 1;
    if (e.byte == '\r' && next_ + 1 < ends_.size() && ends_[next_ + 1].pos == e.pos + 1 &&
        ends_[next_ + 1].byte == '\n')
      ++s.bytes;
    s.more = Has(q + s.bytes);
    return true;
  }

  // Looks ahead at least past pos, or to the file's end.
  void Reach(int32_t pos) {
    while (!done_ && to_ <= pos) {
      ends_.erase(ends_.begin(), ends_.begin() + static_cast<std::ptrdiff_t>(next_));
      next_ = 0;
      const int32_t to = dos_.LineEnds(kFileChannel, to_, kRowBytes, ends_);
      done_ = to <= to_;
      to_ = std::max(to, to_);
    }
  }
  // Whether the file has a byte at pos, once looked at.
  bool Has(int32_t pos) const { return pos < to_; }

  platform::Dos& dos_;
  std::vector<platform::LineEndMark> ends_;
  size_t next_ = 0;  // the first of ends_ not behind the scan
  int32_t to_ = 1;   // one past the last position looked at
  bool done_ = false;
};

// For a file whose line ends the channel does not find ahead.
struct NoLineEnds {
  bool Next(int32_t, Step&) { return false; }
};

// Indexes the display lines of the file on the file channel, reading the
// first page when its lines are known; the number of the last line.
template <typename Ahead, typename ReadPage>
int IndexLines(ViewerState& v, platform::Dos& dos, Ahead&& ahead, ReadPage& read_page) {
  int32_t q = 1;
  v.LineStartTable[1] = 1;
  int n = 1;
  Block block;
  Step step;
  do {
    ++n;
    if (!ahead.Next(q, step)) {
      int got = dos.ReadBlock(kFileChannel, q, kBlockBytes, block);
      step = NextLine(dos, block, got, q);
      if (step.empty_rest) {
        --n;
        break;
      }
    }
    q += step.bytes;
    v.LineStartTable[static_cast<size_t>(n)] = q;
    if (n == kPageRows + 1) read_page();
  } while (n < kMaxLines && step.more);
  return n;
}

}  // namespace

void SetRow(PageRow& row, int line, const std::string& text) {
  row.RowLine = static_cast<int16_t>(line);
  row.RowText.assign(text, 0, kRowBytes);  // in the row's own room
  row.RowText.resize(kRowBytes, ' ');
}

void LoadTextFile(ViewerState& v) {
  platform::Dos& dos = platform::dos();
  v.LineStartTable.fill(0);
  for (PageRow& r : v.PageRows) r = PageRow{};
  v.TotalLines = 0;

  // Any failure while indexing ends the viewer; the files are closed first.
  platform::Dos::RuleScope rule(dos, [&dos](int n) -> platform::Resume {
    dos.CloseAll();
    throw platform::DosError(n);
  });
  dos.Open(v.FileName, platform::FileMode::kBinary, kFileChannel);

  // The first page is read as soon as its lines' ends are known, while the
  // file's first bytes are still at hand (a converted file keeps only the
  // last of its pieces).
  bool page_read = false;
  auto read_page = [&v, &page_read] {
    for (int p = 1; p <= kPageRows && v.LineStart(p) > 0; ++p) SetRow(v.Row(p), p, LineText(v, p));
    page_read = true;
  };
  LineEndsAhead ahead(dos);
  const int n = ahead.Start() ? IndexLines(v, dos, ahead, read_page)
                              : IndexLines(v, dos, NoLineEnds{}, read_page);
  v.TotalLines = static_cast<int16_t>(n);
  if (!page_read) read_page();
}

std::string LineText(const ViewerState& v, int n) {
  if (n <= 0 || v.LineStart(n) <= 0) return "";
  Block block;
  platform::dos().ReadBlock(kFileChannel, v.LineStart(n), kBlockBytes, block);
  size_t end = LineEnd(block);
  if (end != std::string::npos) return std::string(block.data(), end);
  int32_t next = v.LineStart(n + 1);
  if (next <= 0) return "";
  size_t piece = static_cast<size_t>(next - v.LineStart(n));  // the wrapped piece of a long line
  return std::string(block.data(), std::min(block.size(), piece));
}

bool LineWraps(const ViewerState& v, int n) {
  if (n <= 0 || v.LineStart(n) <= 0 || v.LineStart(n + 1) <= 0) return false;
  Block block;
  platform::dos().ReadBlock(kFileChannel, v.LineStart(n), kBlockBytes, block);
  size_t piece = static_cast<size_t>(v.LineStart(n + 1) - v.LineStart(n));
  size_t end = LineEnd(block.substr(0, std::min(block.size(), piece)));
  return end == std::string::npos;
}

std::string PrintableLine(const ViewerState& v, int n) {
  std::string t = LineText(v, n);
  return platform::RTrim(t).empty() ? " " : t;
}

}  // namespace velkv
