// Search in the document: beyond the first indexing pass, across the wrap of
// a long line, the match marked on the cursor line, F4 back, round the end
// with a notice, nothing found, and Esc in the dialog.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "VELKD/velkd.h"
#include "platform/text/keys.h"
#include "tests/velkd/velkd_fixture.h"

namespace {

namespace keys = platform::keys;
const std::string kCtrlF = "\x06", kCtrlG = "\x07", kCtrlR = "\x12";

class Search : public velkd_test::DocTest {
 protected:
  // Lines 1-800; line 600 is 78 x's and "KEYWORD", two display lines, so
  // that line n after it is display line n + 1.
  void SetUp() override {
    DocTest::SetUp();
    std::string doc;
    for (int i = 1; i <= 800; ++i)
      doc += (i == 600 ? std::string(78, 'x') + "KEYWORD" : "line " + std::to_string(i)) + "\r\n";
    dir.Write("VELK.DOC", doc);
    m.dos().HandOver().ReturnProgram = "VELKV.EXE";
  }
  void Run() { platform::RunProgram(m, velkd::Program); }
  void Find(const std::string& typed) { hl.Key(kCtrlF).Type(typed).Key(keys::kEnter); }
  // The current line as the status row shows it.
  int Current() const {
    std::string row = hl.Row(2);
    size_t slash = row.find("／");
    std::istringstream in(slash == std::string::npos ? "" : row.substr(slash + 3));
    int n = -1;
    in >> n;
    return n;
  }
  std::string TextRows() const {
    std::string s;
    for (int r = 3; r <= 23; ++r) s += hl.Row(r) + (hl.ColourAt(r, 1).reverse ? "*\n" : "\n");
    return s;
  }
};

TEST_F(Search, BeyondTheFirstPassAcrossTheWrapAndBack) {
  Find("keyword");
  Run();
  EXPECT_EQ(Current(), 600);
  // The cursor row is reversed; the match's part on it stands out in normal
  // colours, its rest on the next row reversed.
  int r = 0;
  for (int k = 23; k >= 3; --k)  // the first reversed row; the next one starts reversed too
    if (hl.ColourAt(k, 1).reverse) r = k;
  ASSERT_GT(r, 0);
  EXPECT_EQ(Row(r).substr(78), "KE");
  EXPECT_FALSE(hl.ColourAt(r, 79).reverse || hl.ColourAt(r, 80).reverse);
  EXPECT_EQ(Row(r + 1), "YWORD");
  EXPECT_TRUE(hl.ColourAt(r + 1, 1).reverse && hl.ColourAt(r + 1, 5).reverse);
  EXPECT_FALSE(hl.ColourAt(r + 1, 6).reverse);
  Find("keyword");
  hl.Key(keys::kF4);
  Run();
  EXPECT_EQ(Current(), 1);
}

TEST_F(Search, RoundTheEndWithANoticeThenNothingFound) {
  Find("LINE 700");
  Run();
  EXPECT_EQ(Current(), 701);
  Find("LINE 700");
  hl.Key(kCtrlR);  // the only match: found again from the end
  Run();
  EXPECT_EQ(Current(), 701);
  EXPECT_EQ(Row(25).substr(0, 18), "末尾から検索");
  Find("LINE 700");
  hl.Key(kCtrlR).Key(keys::kDown);
  Run();
  EXPECT_EQ(hl.Row(25).substr(0, 15), std::string(15, ' '));  // gone with the next key

  hl.Key(keys::kDown);
  Run();
  const std::string before = TextRows();
  hl.Key(keys::kDown);
  Find("absent");
  Run();
  EXPECT_TRUE(Shows("見つかりません"));
  hl.Key(keys::kDown);
  Find("absent");
  hl.Key(keys::kEnter);
  Run();
  EXPECT_EQ(TextRows(), before);
  const std::string screen = hl.ScreenText();
  hl.Key(keys::kDown);
  Find("absent");
  hl.Key(keys::kEnter).Key(kCtrlF).Type("abc").Key(keys::kEsc);
  Run();
  EXPECT_EQ(hl.ScreenText(), screen);
}

}  // namespace
