// RILO.ENV: which lines count, their targets, the last one that wins, and
// targets beyond the document; files that are not what they should be.
#include "VELKD/start_position.h"

#include "tests/velkd/velkd_fixture.h"

namespace {

using velkd_test::DocTest;
using velkd_test::Lines;

// Table cases put a RILO.ENV beside an indexed VELK.DOC, call ShowStartPosition and check the top
// line, the number of display lines indexed and the first text row; the last test leaves the file
// out.
class StartPosition : public DocTest {};

TEST_F(StartPosition, LinesAndTheirTargets) {
  struct Case {
    const char* what;
    std::string rilo;
    // A target too close to the end of the index stops 21 lines short of it: #590 gives 600 - 21 =
    // 579, and #-5 gives 550 - 21 = 529.
    int want_top;
    int want_count;  // display lines indexed afterwards
  } cases[] = {
      {"a hash and a number", "#120\r\n", 120, 550},
      {"the document's name before the hash", "VELK.DOC#120\r\n", 120, 550},
      {"a line that begins with a number is ignored", "12 #50\r\n#30\r\n", 30, 550},
      {"the last line wins", "#40\r\n#80\r\n", 80, 550},
      {"a target 0 shows nothing", "#0\r\n", 1, 550},
      {"no hash", "start here\r\n", 1, 550},
      {"letters after the hash", "#abc\r\n", 1, 550},
      {"a target near the end", "#590\r\n", 579, 600},
      {"beyond the document: the whole document, then the first page", "#700\r\n#40\r\n", 1, 600},
      {"beyond 16 bits", "#99999999999\r\n", 1, 600},
      {"a negative target", "#-5\r\n", 529, 550},
      {"an empty file", "", 1, 550},
      {"a binary file", std::string("\0\x1b\xff#\x01\x02", 6), 1, 550},
      {"a 100 KB line", std::string(100 * 1024, 'x') + "#60\r\n", 60, 550},
      {"lone LF line ends", "#20\n#25\n", 25, 550},
  };
  for (const Case& c : cases) {
    // Without a fresh state, a case that indexed all 600 lines would spoil the 550 expected by the
    // next.
    Reopen(Lines(600));
    dir.Write("RILO.ENV", c.rilo);
    velkd::ShowStartPosition(d);
    EXPECT_EQ(d.TopLine, c.want_top) << c.what;
    EXPECT_EQ(d.LineCount, c.want_count) << c.what;
    EXPECT_EQ(TextRow(1), "line " + std::to_string(c.want_top)) << c.what;
  }
}

TEST_F(StartPosition, NoFileShowsTheFirstPage) {
  Open(Lines(30));
  d.TopLine = 9;
  velkd::ShowStartPosition(d);
  EXPECT_EQ(d.TopLine, 1);
  EXPECT_EQ(TextRow(1), "line 1");
}

}  // namespace
