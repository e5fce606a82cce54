// Host text files of 33 to 93 KB, read in their converted form across
// the reader's segments (4 KB, then 32 KB): a seed is repeated into a UTF-8 or EUC-JP
// file (any bytes, or the seed's text in that form, or UTF-8 behind a
// byte-order mark). Properties: the length and every block read (in any
// order) are those of the whole file converted at once, and the viewer's
// text store indexes the file and reads its lines exactly as it does the
// same bytes in a Shift-JIS file.
#include <iconv.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "VELKV/text_store.h"
#include "VELKV/viewer_state.h"
#include "platform/dos/dos.h"
#include "platform/dos/text_form.h"
#include "platform/host/host.h"
#include "platform/start/entry/run.h"
#include "platform/text/sjis.h"
#include "tests/fuzz/fuzz_support.h"

using namespace velkv;

namespace {

// Shift-JIS text in EUC-JP, character by character; what has no form is left out.
std::string EucJp(std::string_view sjis) {
  static iconv_t cd = iconv_open("EUC-JP", "CP932");
  std::string out;
  for (size_t i = 0; i < sjis.size();) {
    size_t len = platform::IsLeadByte(static_cast<unsigned char>(sjis[i])) ? 2 : 1;
    char in[2] = {sjis[i], i + 1 < sjis.size() ? sjis[i + 1] : ' '};
    char buf[8];
    char *src = in, *dst = buf;
    size_t left = len, room = sizeof buf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &src, &left, &dst, &room) != static_cast<size_t>(-1))
      out.append(buf, sizeof buf - room);
    i += len;
  }
  return out;
}

struct Indexed {
  int total = 0;
  std::vector<int32_t> starts;
  std::vector<std::string> lines;
};

// The viewer's index and display lines of a file, read with the text form
// VELK_TEXT_ENCODING forces; then, on the same channel, blocks at positions
// drawn from x (backwards and forwards), each checked against expected.
Indexed Index(const char* name, const char* form, const std::string& expected, uint32_t x,
              int blocks) {
  setenv("VELK_TEXT_ENCODING", form, 1);
  fuzz::Bound b;
  auto v = std::make_unique<ViewerState>();
  v->FileName = name;
  Indexed out;
  platform::Outcome o = platform::RunProgram(b.m, [&] {
    LoadTextFile(*v);
    out.total = v->TotalLines;
    for (int n = 1; n <= v->TotalLines + 1; ++n) {
      out.starts.push_back(v->LineStart(n));
      out.lines.push_back(LineText(*v, n));
    }
    platform::Dos& dos = b.m.dos();
    for (int i = 0; i < blocks; ++i) {
      x = x * 1103515245u + 12345u;
      int32_t pos = static_cast<int32_t>(x % (expected.size() + 100)) + 1;
      int n = static_cast<int>((x >> 8) % 300);
      std::string got = dos.ReadBlock(kFileChannel, pos, n);
      std::string ref = expected.substr(std::min(expected.size(), static_cast<size_t>(pos - 1)),
                                        static_cast<size_t>(n));
      ref.resize(static_cast<size_t>(n), ' ');
      fuzz::Check(got == ref, "a block reads as the file converted at once",
                  "at " + std::to_string(pos) + " for " + std::to_string(n));
    }
    fuzz::Check(dos.Lof(kFileChannel) == static_cast<int32_t>(expected.size()),
                "the length is the converted form's");
  });
  fuzz::Check(o.kind == platform::Outcome::Kind::kEnded, "the file is indexed", o.report);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const int mode = data[0] % 5;
  const size_t want = 33 * 1024 + (data[1] % 6) * 12 * 1024;
  std::string_view seed(reinterpret_cast<const char*>(data + 2), size - 2);
  std::string unit;
  switch (mode) {
    case 0:
    case 2: unit = seed; break;
    case 1:
    case 4: unit = platform::Utf8(seed); break;
    case 3: unit = EucJp(seed); break;
  }
  if (unit.empty()) return 0;
  std::string file = mode == 4 ? "\xEF\xBB\xBF" : "";
  while (file.size() < want) file += unit;
  const bool euc = mode == 2 || mode == 3;
  const char* form = mode == 4 ? "auto" : euc ? "euc-jp" : "utf-8";

  // The whole file converted in one go.
  platform::Cp932Converter whole(euc ? platform::TextForm::kEucJp : platform::TextForm::kUtf8);
  std::string expected;
  // A UTF-8 file is read behind its byte-order mark.
  size_t bom = euc ? 0 : platform::Utf8BomLength(file);
  whole.Convert(std::string_view(file).substr(bom), true, expected);
  fuzz::Write("SEG.TXT", file);
  fuzz::Write("REF.TXT", expected);

  const uint32_t x = platform::Fnv1a(seed) | 1;
  Indexed got = Index("SEG.TXT", form, expected, x, 8),
          ref = Index("REF.TXT", "sjis", expected, x, 0);
  fuzz::Check(got.total == ref.total, "as many display lines as in Shift-JIS",
              std::to_string(got.total) + " against " + std::to_string(ref.total));
  fuzz::Check(got.starts == ref.starts, "the display lines start where they do in Shift-JIS");
  fuzz::Check(got.lines == ref.lines, "the display lines read as in Shift-JIS");
  return 0;
}
