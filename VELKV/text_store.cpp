#include "VELKV/text_store.h"

#include <cstring>

#include "platform/dos/dos.h"
#include "platform/system.h"
#include "platform/sjis.h"

namespace velkv {

namespace {

// Byte count of the remaining bytes without trailing blanks.
int32_t TrimmedLength(const std::string& bytes, int32_t count) {
  while (count > 0 && bytes[static_cast<size_t>(count - 1)] == ' ') --count;
  return count;
}

// Where the display line that starts at q and has no line end in its block ends.
int32_t WrapStep(const std::string& block, int32_t remaining) {
  // Walk the characters up to the one that covers byte 80.
  int i = 1;
  while (i < kRowBytes) i += platform::IsLeadByte(static_cast<unsigned char>(block[i - 1])) ? 2 : 1;
  // A two-byte character starting at byte 80 moves to the next display line,
  // unless its lead byte is the file's last byte (then it stands alone).
  bool straddles = i == kRowBytes &&
                   platform::IsLeadByte(static_cast<unsigned char>(block[kRowBytes - 1])) &&
                   remaining > kRowBytes;
  return straddles ? kRowBytes - 1 : kRowBytes;
}

// Where the first line end (CR or LF) of a block stands.
size_t LineEnd(const std::string& block) {
  const char* p = block.data();
  const char* cr = static_cast<const char*>(std::memchr(p, '\r', block.size()));
  size_t before = cr ? static_cast<size_t>(cr - p) : block.size();
  const char* lf = static_cast<const char*>(std::memchr(p, '\n', before));
  if (lf) return static_cast<size_t>(lf - p);
  return cr ? before : std::string::npos;
}

// The bytes of the file from q on, just after a block was read there: exact
// when the file ends within reach of the read (its length is then known, also
// for a file read in a converted form, without reading it to its end), else
// `beyond`, one more than was read.
int32_t Remaining(platform::Dos& dos, int32_t q, int32_t beyond) {
  return dos.Eof(kFileChannel) ? dos.Lof(kFileChannel) - q + 1 : beyond;
}

}  // namespace

void SetRow(PageRow& row, int line, const std::string& text) {
  row.RowLine = static_cast<int16_t>(line);
  row.RowText = text.substr(0, kRowBytes);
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

  int32_t q = 1;
  v.LineStartTable[1] = 1;
  int n = 1;
  int32_t step = 0, remaining = 0;
  do {
    ++n;
    std::string block = dos.ReadBlock(kFileChannel, q, kBlockBytes);
    remaining = Remaining(dos, q, kBlockBytes + 1);
    size_t end = LineEnd(block);
    if (end != std::string::npos && static_cast<int32_t>(end) < remaining) {
      // The next line begins behind the line end: CR LF, a lone CR or a lone LF.
      step = static_cast<int32_t>(end) + 1;
      if (block[end] == '\r') {
        bool last = end + 1 == block.size();
        char next = last ? dos.ReadBlock(kFileChannel, q + step, 1)[0] : block[end + 1];
        if (next == '\n') ++step;
        if (last) remaining = Remaining(dos, q, kBlockBytes + 2);
      }
    } else if (remaining < kRowBytes) {
      // The file's last line has no line end. The blanks at the end of the
      // file are ignored: the line, and the scan, end at its last non-blank
      // byte; a rest of nothing but blanks is no line at all.
      int32_t kept = TrimmedLength(block, remaining);
      if (kept == 0 && remaining > 0) {
        --n;
        break;
      }
      step = remaining = kept;
    } else {
      step = WrapStep(block, remaining);
    }
    q += step;
    v.LineStartTable[static_cast<size_t>(n)] = q;
  } while (n < kMaxLines && step < remaining);
  v.TotalLines = static_cast<int16_t>(n);

  for (int p = 1; p <= kPageRows && v.LineStart(p) > 0; ++p) SetRow(v.Row(p), p, LineText(v, p));
}

std::string LineText(const ViewerState& v, int n) {
  if (n <= 0 || v.LineStart(n) <= 0) return "";
  platform::Dos& dos = platform::dos();
  std::string block = dos.ReadBlock(kFileChannel, v.LineStart(n), kBlockBytes);
  size_t end = LineEnd(block);
  if (end != std::string::npos) return block.substr(0, end);
  int32_t next = v.LineStart(n + 1);
  if (next > 0) return block.substr(0, static_cast<size_t>(next - v.LineStart(n)));
  return "";
}

std::string PrintableLine(const ViewerState& v, int n) {
  std::string t = LineText(v, n);
  return platform::RTrim(t).empty() ? " " : t;
}

}  // namespace velkv
