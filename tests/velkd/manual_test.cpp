// VELK.DOC as built: Shift-JIS with CR LF line ends, and every contents line
// jumps to the heading of its chapter. Also what its generator refuses.
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "VELKD/jumps.h"
#include "tests/velkd/velkd_fixture.h"

namespace {

// Checks the bytes of the built manual, follows its contents lines on the screen, and runs the
// generator on small sources. ReadSource takes the contents keys and headings from the source
// text; the jump test pairs the k-th contents line found in the manual with the k-th key, so both
// must agree in order and count. Files are read in binary because the CR LF and Shift-JIS checks
// need the bytes unchanged.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Source {
  std::vector<std::string> toc_keys;            // in the order of the contents
  std::map<std::string, std::string> headings;  // key -> heading text (UTF-8)
};

Source ReadSource() {
  Source s;
  std::istringstream in(ReadFile(VELK_DOC_SOURCE));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string directive, key, rest;
    words >> directive >> key;
    std::getline(words, rest);
    if (directive == "@toc") s.toc_keys.push_back(key);
    // rest still begins with the blank after the key, which substr(1) drops; a heading must follow
    // the key, as substr(1) throws on an empty string.
    if (directive == "@chapter") s.headings[key] = rest.substr(1);
  }
  return s;
}

class Manual : public velkd_test::DocTest {};

TEST_F(Manual, IsShiftJisWithCrLfLineEnds) {
  std::string doc = ReadFile(VELK_DOC);
  ASSERT_GT(doc.size(), 10000u);
  size_t lines = 0;
  // Looking at single bytes is enough: the second byte of a Shift-JIS character is 0x40 or higher,
  // so it cannot be CR or LF.
  for (size_t i = 0; i < doc.size(); ++i) {
    if (doc[i] == '\n') {
      EXPECT_TRUE(i > 0 && doc[i - 1] == '\r') << "byte " << i;
    } else if (doc[i] == '\r') {
      EXPECT_TRUE(i + 1 < doc.size() && doc[i + 1] == '\n') << "byte " << i;
      ++lines;
    }
  }
  EXPECT_GT(lines, 300u);
  EXPECT_EQ(platform::Sjis(platform::Utf8(doc)), doc);
}

TEST_F(Manual, EveryContentsLineJumpsToItsChaptersHeading) {
  const Source src = ReadSource();
  ASSERT_FALSE(src.toc_keys.empty());
  Open(ReadFile(VELK_DOC));
  velkd::IndexRest(d);
  // Contents lines: a number in columns 74-77.
  std::vector<int> contents;
  for (int i = 1; i <= d.LineCount; ++i) {
    std::string t = velkd::ReadDisplayLine(d, i);
    // The size is tested first because substr(73) throws on a shorter line.
    if (t.size() == 77 && t.substr(73).find_first_not_of(" 0123456789") == std::string::npos)
      contents.push_back(i);
  }
  ASSERT_EQ(contents.size(), src.toc_keys.size());
  for (size_t k = 0; k < contents.size(); ++k) {
    const std::string& heading = src.headings.at(src.toc_keys[k]);
    ShowAt(contents[k], 1);
    velkd::ContentsJump(d);
    int row = 0;
    for (int r = 1; r <= velkd::kTextRows && row == 0; ++r)
      if (TextRow(r) == heading) row = r;
    // Near the end the view stops at LineCount - 20 and the heading may stand lower; row is then
    // compared with itself, and the next check decides.
    EXPECT_EQ(row, d.TopLine == d.LineCount - 20 ? row : 1) << heading;
    EXPECT_NE(row, 0) << heading << " is not on the screen";
  }
}

TEST(ManualGenerator, RefusesWhatWouldGiveAWrongManual) {
  testsupport::TempDir dir;
  struct Case {
    const char* what;
    std::string source;
  } cases[] = {
      {"a contents line without its chapter", "@toc nowhere Title\n"},
      {"a chapter twice", "@chapter a One\n@chapter a Two\n"},
      {"an unknown directive", "@chapters a One\n"},
      {"a character without a Shift-JIS form", "\xF0\x9F\x98\x80\n"},
      {"a contents title reaching the number",
       "@toc a " + std::string(72, 'x') + "\n@chapter a A\n"},
  };
  for (const Case& c : cases) {
    std::string src = dir.Write("src.txt", c.source);
    std::string cmd = std::string(MAKE_VELK_DOC) + " " + src + " " +
                      (dir.path() / "OUT.DOC").string() + " 2>/dev/null";
    // A generator that cannot be started also gives a nonzero status; the accepted source below
    // shows that it does run.
    EXPECT_NE(std::system(cmd.c_str()), 0) << c.what;
  }
  std::string src = dir.Write("src.txt", "@toc a Title\n@@ at\n@chapter a 見出し\n");
  std::string out = (dir.path() / "OUT.DOC").string();
  ASSERT_EQ(std::system((std::string(MAKE_VELK_DOC) + " " + src + " " + out).c_str()), 0);
  // Title and blank take 6 columns, then come 66 dots, a blank and the number right-aligned in 4:
  // 77 in all, the width the jump test looks for. The number is 3 because the heading is the third
  // line written.
  EXPECT_EQ(ReadFile(out), "Title " + std::string(66, '.') + " " + "   3\r\n@ at\r\n" +
                               platform::Sjis("見出し") + "\r\n");
}

}  // namespace
