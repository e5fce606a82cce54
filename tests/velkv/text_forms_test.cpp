// Host text files as today's systems write them: the same text in Shift-JIS
// with CR LF, LF or lone CR line ends, in UTF-8 (with and without a
// byte-order mark) and in EUC-JP gives the same display lines in the viewer
// and in the document program; characters that Shift-JIS lacks, and bad
// bytes, show as 〓 with the columns after them in place.
#include "tests/support/text_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VELKD/document_state.h"
#include "VELKD/index.h"
#include "VELKV/page.h"
#include "VELKV/text_store.h"
#include "platform/dos/dos_services.h"
#include "platform/text/sjis.h"
#include "tests/support/directory_fixture.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"

namespace {

using platform::Sjis;

std::string Rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// One stretch of text, in UTF-8 with LF: short and wrapping kanji lines, a
// kanji that would straddle column 80, an empty line, a tab, an 80-byte line.
std::string Stretch(int i) {
  return "第" + std::to_string(i) + "節：漢字とかな、カタカナ、ｶﾀｶﾅ、〜も混じる行。\n" + "\n" +
         Rep("長", 60) + "\n" + std::string(79, 'a') + "漢end\n" + "tab\there\n" +
         std::string(80, 'x') + "\n";
}

struct TextForms : testsupport::InDirectoryTest {
  void SetUp() override {
    toolkit::MenuInit();
    toolkit::WindowInit();
  }
  std::vector<std::string> ViewerLines(const std::string& bytes) {
    dir.Write("T.TXT", bytes);
    velkv::ViewerState v;
    v.FileName = "T.TXT";
    m.dos().CloseAll();
    velkv::LoadTextFile(v);
    std::vector<std::string> lines;
    for (int n = 1; n <= v.TotalLines; ++n) lines.push_back(velkv::LineText(v, n));
    return lines;
  }
  std::vector<std::string> DocumentLines(const std::string& bytes) {
    dir.Write("VELK.DOC", bytes);
    velkd::DocumentState d;
    m.dos().CloseAll();
    velkd::IndexDocument(d, d.DocumentName);
    velkd::IndexRest(d);
    std::vector<std::string> lines;
    for (int i = 1; i <= d.LineCount; ++i) lines.push_back(velkd::ReadDisplayLine(d, i));
    return lines;
  }
};

TEST_F(TextForms, EveryFormGivesTheSameDisplayLinesInBothViewers) {
  std::string lf;
  for (int i = 1; i <= 250; ++i) lf += Stretch(i);  // more than one 32 KB segment
  const std::string crlf = testsupport::WithLineEnds(lf, "\r\n");
  const std::vector<std::string> viewer = ViewerLines(Sjis(crlf));
  const std::vector<std::string> document = DocumentLines(Sjis(crlf));
  ASSERT_EQ(viewer.size(), 250u * 8 + 1);  // the long line takes two display lines
  EXPECT_EQ(viewer[2], Rep(Sjis("長"), 40));
  EXPECT_EQ(viewer[4], std::string(79, 'a'));
  EXPECT_EQ(viewer[5], Sjis("漢end"));
  ASSERT_EQ(document.size(), 250u * 8);
  EXPECT_EQ(document[6], "tab      here");

  struct Form {
    const char* what;
    std::string bytes;
  } forms[] = {
      {"Shift-JIS, LF", Sjis(lf)},
      {"Shift-JIS, lone CR", Sjis(testsupport::WithLineEnds(lf, "\r"))},
      {"UTF-8, LF", lf},
      {"UTF-8 with a byte-order mark, LF", testsupport::kUtf8Bom + lf},
      {"UTF-8, CR LF", crlf},
      {"EUC-JP, LF", testsupport::EucJp(lf)},
  };
  for (const Form& f : forms) {
    EXPECT_EQ(ViewerLines(f.bytes), viewer) << f.what;
    EXPECT_EQ(DocumentLines(f.bytes), document) << f.what;
  }
}

TEST_F(TextForms, LoneCrLineEndsKeepEveryCharacter) {
  EXPECT_EQ(ViewerLines("ab\rcd\r\rxy"), (std::vector<std::string>{"ab", "cd", "", "xy", ""}));
  EXPECT_EQ(DocumentLines("ab\rcd\r\rxy"), (std::vector<std::string>{"ab", "cd", "", "xy"}));
  // A CR as the 81st byte of a block, alone or with its LF.
  EXPECT_EQ(ViewerLines(std::string(80, 'a') + "\rb\r"),
            (std::vector<std::string>{std::string(80, 'a'), "b", ""}));
  EXPECT_EQ(ViewerLines(std::string(80, 'a') + "\r\nb\r\n"),
            (std::vector<std::string>{std::string(80, 'a'), "b", ""}));
}

TEST_F(TextForms, MissingCharactersAndBadBytesShowAsGetaInTheirColumns) {
  const std::string emoji = "\xF0\x9F\x98\x80";
  const std::string text =
      "漢字の行\n"
      "a" +
      emoji + "b é c|\n" + Rep(emoji, 45) + "|\n" + "x\xFFy|\n" + "最後の行\n";
  dir.Write("T.TXT", text);
  velkv::ViewerState v;
  v.FileName = "T.TXT";
  velkv::LoadTextFile(v);
  velkv::DrawPage(v);
  const std::string want[] = {"漢字の行",         "a〓b 〓 c|", Rep("〓", 40),
                              Rep("〓", 5) + "|", "x〓y|",      "最後の行"};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(platform::RTrim(hl.Row(k + 3)), want[k - 1]) << k;
  // Byte for byte (one screen column each) as the line table holds them.
  EXPECT_EQ(velkv::LineText(v, 2), Sjis("a〓b 〓 c|"));
}

TEST_F(TextForms, AHugeSingleUtf8LineIsIndexedAsFarAsTheTableGoes) {
  const std::string line = Rep("漢字", 350000);  // 2.1 MB, no line end
  dir.Write("T.TXT", line);
  velkv::ViewerState v;
  v.FileName = "T.TXT";
  velkv::LoadTextFile(v);
  EXPECT_EQ(v.TotalLines, velkv::kMaxLines);
  EXPECT_EQ(velkv::LineText(v, velkv::kMaxLines - 1), Rep(Sjis("漢字"), 20));
  EXPECT_LT(platform::DosInternals::ChannelsOf(m.dos()).BytesRead(),
            line.size());  // converted only as far as it was read
}

}  // namespace
