#include "VELKD/index.h"

#include <algorithm>
#include <string_view>

#include "VELKD/display.h"
#include "VELKD/display_lines.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/window/window.h"

namespace velkd {

namespace {

platform::Dos& Dos() { return platform::dos(); }

[[noreturn]] void NotATextFile() {
  toolkit::Alert(
      1, platform::Sjis("テキストファイルですか？|　テキストファイルのみ実行できます| 終了します"),
      10, 10, 14, 50, "", "", "");
  Dos().CloseAll();
  Dos().End(1);
}

// The bytes at pos, as the byte channel lends them (blanks past the end).
std::string_view BytesAt(int64_t pos, int n) {
  std::string_view bytes;
  Dos().ReadBlock(kByteChannel, static_cast<int32_t>(pos), n, bytes);
  return bytes;
}

char ByteAt(int64_t pos) { return BytesAt(pos, 1)[0]; }

// Bytes of the line end (CR LF, a lone CR or a lone LF; none at the end of
// the file) that follow a logical line ending before pos.
int LineEndLength(int64_t pos) {
  std::string_view e = BytesAt(pos, 2);
  if (e[0] == '\r') return e[1] == '\n' ? 2 : 1;
  return e[0] == '\n' ? 1 : 0;
}

// Records the display lines of logical line L, which starts at entry next;
// the entry that holds the start of the next logical line. A full table
// ends with the last display line whose end entry still fits.
int AddLogicalLine(DocumentState& d, int next, const std::string& L) {
  const int64_t start = d.Entry(next);
  int entry = next;
  size_t s = 0;
  for (;;) {
    size_t e = DisplayLineEnd(L, s);
    int64_t end = start + static_cast<int64_t>(e);
    if (e >= L.size()) end += LineEndLength(end);
    d.LineTable[static_cast<size_t>(entry + 1)] = static_cast<int32_t>(end);
    ++entry;
    if (e >= L.size() || entry > kMaxDisplayLines) return entry;
    s = e;
  }
}

}  // namespace

void IndexDocument(DocumentState& d, const std::string& name) {
  platform::Console& con = platform::console();
  platform::Dos& dos = Dos();
  con.Color(7, 0);
  for (std::string& r : d.ScreenRows) r.assign(kRowBytes, ' ');

  // An invalid-argument failure means the document is no text file; any
  // other failure is the platform's to report.
  platform::Dos::RuleScope rule(dos, [](int n) -> platform::Resume {
    if (n == platform::err::kIllegalFunction) NotATextFile();
    throw platform::DosError(n);
  });
  const bool first_pass = !d.IndexOpen;
  int next = d.LineCount + 1;
  if (first_pass) {
    dos.Open(name, platform::FileMode::kInput, kLineChannel);
    dos.Open(name, platform::FileMode::kBinary, kByteChannel);
    d.LineTable[1] = 1;
    next = 1;
  }
  std::string L;
  while (next <= kMaxDisplayLines && !(first_pass && next > kFirstPassLines) &&
         !dos.Eof(kLineChannel)) {
    dos.LineInput(kLineChannel, L);
    if (L.find('\0') != std::string::npos) NotATextFile();
    if (next > 1 && L.find_first_not_of(' ') != std::string::npos) Resynchronise(d, next, L[0]);
    next = AddLogicalLine(d, next, L);
  }
  d.LineCount = static_cast<int16_t>(next - 1);
  d.IndexOpen = true;
  con.Color(7, 0);
}

void Resynchronise(DocumentState& d, int entry, char first) {
  int64_t pos = d.Entry(entry);
  if (ByteAt(pos) == first) return;
  const int64_t length = Dos().Lof(kByteChannel);
  for (int64_t p = std::max<int64_t>(1, pos - 2); p <= length; ++p) {
    if (ByteAt(p) == first) {
      d.LineTable[static_cast<size_t>(entry)] = static_cast<int32_t>(p);
      return;
    }
  }
}

bool FullyIndexed(DocumentState& d) { return d.IndexOpen && Dos().Eof(kLineChannel); }

void IndexRest(DocumentState& d) {
  if (FullyIndexed(d)) return;
  IndexDocument(d, d.DocumentName);
  RefillRows(d, d.TopLine);
}

std::string ReadDisplayLine(const DocumentState& d, int i) {
  if (i < 1 || i > d.LineCount) return "";
  int32_t from = d.Entry(i), to = d.Entry(i + 1);
  return DisplayText(std::string(BytesAt(from, to - from)));
}

bool DisplayLineWraps(const DocumentState& d, int i) {
  if (i < 1 || i >= d.LineCount) return false;
  char last = ByteAt(d.Entry(i + 1) - 1);
  return last != '\n' && last != '\r';
}

int PageOfLine(const DocumentState& d, int line) { return (line - 1) / d.LinesPerPage + 1; }
int LineInPage(const DocumentState& d, int line) { return (line - 1) % d.LinesPerPage + 1; }

}  // namespace velkd
