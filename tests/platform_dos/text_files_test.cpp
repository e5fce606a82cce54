// Host text files on channels: UTF-8 and EUC-JP files read in their
// Shift-JIS form (positions, length and end of file included), converted as
// they are read; the setting that forces a form; files that change while
// open; line and field input at every kind of line end; COPY and writing
// keep host bytes.
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "fixture.h"
#include "platform/dos/dos_services.h"
#include "platform/host/settings.h"
#include "platform/text/sjis.h"
#include "tests/support/text_forms.h"

using namespace platform;
using dostest::DosTest;

namespace {

// Lines of kanji, kana and digits: n lines, about 60 bytes each in UTF-8.
std::string JapaneseLines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += std::to_string(i) + "：漢字かなカナ交じりの行です。ｶﾀｶﾅ〜\n";
  return text;
}

std::vector<std::string> Lines(Dos& d, int ch) {
  std::vector<std::string> lines;
  while (!d.Eof(ch)) lines.push_back(d.LineInput(ch));
  return lines;
}

std::vector<std::string> SplitLf(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t s = 0, e; (e = text.find('\n', s)) != std::string::npos; s = e + 1)
    lines.push_back(text.substr(s, e - s));
  return lines;
}

// Sets VELK_TEXT_ENCODING for a test's run.
struct EncodingSetting {
  explicit EncodingSetting(const char* value) { setenv(settings::kTextEncoding, value, 1); }
  ~EncodingSetting() { unsetenv(settings::kTextEncoding); }
};

class TextFiles : public DosTest {};

// ASCII lines of about 70 bytes up to n bytes in all.
std::string AsciiLines(size_t n) {
  std::string text;
  for (int i = 0; text.size() < n; ++i)
    text += "line " + std::to_string(i) + ": plain ASCII text before the Japanese begins.\n";
  text.resize(n - 1);
  return text + "\n";
}

TEST_F(TextFiles, ConvertedFormsReadAsShiftJisWithItsPositionsAndLength) {
  const std::string utf8 = JapaneseLines(5000);  // about ten segments of 32 KB
  const std::string sjis = Sjis(utf8);
  // ASCII beyond the first window: the form is found where the Japanese
  // begins, in the middle of a segment or at the very end of one.
  const std::string ascii = AsciiLines(70000), to_segment_end = AsciiLines(3 * 32768 - 1);
  struct Case {
    const char* what;
    std::string bytes;
    std::string sjis;
  } cases[] = {
      {"UTF-8", utf8, sjis},
      {"UTF-8 with a byte-order mark", testsupport::kUtf8Bom + utf8, sjis},
      {"EUC-JP", testsupport::EucJp(utf8), sjis},
      {"Shift-JIS", sjis, sjis},
      {"UTF-8 after 70 KB of ASCII", ascii + utf8, ascii + sjis},
      {"EUC-JP after 70 KB of ASCII", ascii + testsupport::EucJp(utf8), ascii + sjis},
      {"Shift-JIS after 70 KB of ASCII", ascii + sjis, ascii + sjis},
      {"UTF-8 from the last byte of a segment on", to_segment_end + utf8, to_segment_end + sjis},
      {"ASCII alone", ascii + ascii, ascii + ascii},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string& want_all = c.sjis;
    Put("T.TXT", c.bytes);
    Dos& d = dos();
    d.Open("T.TXT", FileMode::kBinary, 1);
    ASSERT_EQ(d.Lof(1), static_cast<int32_t>(want_all.size()));
    // Blocks forwards, then backwards across every segment.
    std::vector<int32_t> positions;
    for (int32_t p = 1; p <= static_cast<int32_t>(want_all.size()); p += 997)
      positions.push_back(p);
    for (int32_t p = static_cast<int32_t>(want_all.size()); p > 0; p -= 4099)
      positions.push_back(p);
    for (int32_t p : positions) {
      std::string want = want_all.substr(static_cast<size_t>(p - 1), 81);
      want.resize(81, ' ');
      ASSERT_EQ(d.ReadBlock(1, p, 81), want) << "at " << p;
    }
    d.ReadBlock(1, static_cast<int32_t>(want_all.size()) - 79, 80);
    EXPECT_TRUE(d.Eof(1));
    d.ReadBlock(1, static_cast<int32_t>(want_all.size()) - 79, 79);
    EXPECT_FALSE(d.Eof(1));
    // Line input gives the same lines.
    d.Open("T.TXT", FileMode::kInput, 2);
    EXPECT_EQ(Lines(d, 2), SplitLf(want_all));
    d.CloseAll();
  }
}

TEST_F(TextFiles, ConversionFollowsTheReading) {
  const std::string utf8 = JapaneseLines(20000);  // about 1.2 MB
  Put("BIG.TXT", utf8);
  Dos& d = dos();
  d.Open("BIG.TXT", FileMode::kBinary, 1);
  const std::string sjis = Sjis(utf8);
  EXPECT_EQ(d.ReadBlock(1, 1, 81), sjis.substr(0, 81));
  EXPECT_LE(platform::DosInternals::ChannelsOf(d).BytesRead(),
            3u * 64 * 1024);  // the first bytes, not the file
  // The length needs the whole file once; the blocks after it come as before.
  EXPECT_EQ(d.Lof(1), static_cast<int32_t>(sjis.size()));
  EXPECT_GE(platform::DosInternals::ChannelsOf(d).BytesRead(), utf8.size());
  EXPECT_EQ(d.ReadBlock(1, static_cast<int32_t>(sjis.size()) - 9, 10),
            sjis.substr(sjis.size() - 10));
}

TEST_F(TextFiles, TheSettingForcesAForm) {
  const std::string short_euc = testsupport::EucJp("文書");  // too short for the detector
  struct Case {
    const char* setting;
    std::string bytes;
    std::string read;
  } cases[] = {
      {"auto", "テスト\n", Sjis("テスト")},
      {"sjis", "テスト\n", "テスト"},
      {"euc-jp", short_euc, Sjis("文書")},
      {"utf-8", testsupport::kUtf8Bom + "\xE3\x83\x86\xFF", Sjis("テ〓")},
      {"utf-8", Sjis("漢"), Sjis("〓〓")},  // not UTF-8: each byte a 〓
  };
  for (const Case& c : cases) {
    EncodingSetting set(c.setting);
    Put("T.TXT", c.bytes);
    dos().Open("T.TXT", FileMode::kInput, 1);
    EXPECT_EQ(dos().LineInput(1), c.read) << c.setting;
    dos().Close(1);
  }
}

TEST_F(TextFiles, AFileThatShrinksWhileOpenReadsAsBlanksPastItsNewEnd) {
  for (const std::string& bytes : {JapaneseLines(5000), Sjis(JapaneseLines(5000))}) {
    Put("T.TXT", bytes);
    Dos& d = dos();
    d.Open("T.TXT", FileMode::kBinary, 1);
    std::string first = d.ReadBlock(1, 1, 81);
    d.ReadBlock(1, 200000, 81);
    ASSERT_EQ(truncate(Host("T.TXT").c_str(), 1000), 0);
    for (int32_t p : {100000, 200000, 250000})
      EXPECT_EQ(d.ReadBlock(1, p, 81), std::string(81, ' ')) << p;
    EXPECT_EQ(d.ReadBlock(1, 1, 81), first);
    // The converted form ends where the file now ends; a file read as it is
    // keeps its length at open.
    EXPECT_LE(d.Lof(1), static_cast<int32_t>(bytes.size()));
    EXPECT_TRUE(d.ReadBlock(1, 2000, 81) == std::string(81, ' '));
    d.Close(1);
  }
}

TEST_F(TextFiles, FieldAndLineInputEndLinesAtCrLfLoneLfAndLoneCr) {
  const std::string items[13] = {"C:\\BIN\\EDIT.EXE",
                                 "C:\\BIN\\VIEW.EXE",
                                 "C:\\文書\\",
                                 "cal",
                                 "GA",
                                 "GB",
                                 "TXT",
                                 "DOC",
                                 "MEM",
                                 "BAS",
                                 "C",
                                 "H",
                                 "-1"};
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string ini;
    for (const std::string& i : items) ini += i + end;
    for (const std::string& form : {Sjis(ini), ini}) {  // Shift-JIS, and UTF-8 as Linux writes it
      Put("VELK.INI", form);
      Dos& d = dos();
      d.Open("VELK.INI", FileMode::kInput, 1);
      for (int i = 0; i < 12; ++i) EXPECT_EQ(d.InputField(1), Sjis(items[i])) << i + 1;
      EXPECT_EQ(d.InputInteger(1), -1);
      EXPECT_TRUE(d.Eof(1));
      d.Close(1);
    }
  }
  // Lone CRs each end a line; the byte after one is never swallowed.
  Put("T.TXT", "a\r\nb\nc\rd\r\re\n\nf");
  dos().Open("T.TXT", FileMode::kInput, 1);
  EXPECT_EQ(Lines(dos(), 1), (std::vector<std::string>{"a", "b", "c", "d", "", "e", "", "f"}));
  dos().Close(1);
}

TEST_F(TextFiles, CopyAndWritingKeepHostBytes) {
  const std::string utf8 = JapaneseLines(10);
  Put("SRC.TXT", utf8);
  MkDir("PASTE");
  EXPECT_EQ(dos().Shell("COPY SRC.TXT PASTE"), 0);
  EXPECT_EQ(dostest::ReadHost(Host("PASTE/SRC.TXT")), utf8);
  // What a program writes is its Shift-JIS, as it is.
  dos().Open("OUT.TXT", FileMode::kOutput, 1);
  dos().Write(1, Sjis("漢字"));
  dos().Close(1);
  EXPECT_EQ(dostest::ReadHost(Host("OUT.TXT")), Sjis("漢字") + "\r\n");
}

}  // namespace
