// Search in the viewer: Ctrl+F, Ctrl+G, Ctrl+R over text lines that wrap at
// 80 columns, the match shown reversed until the next key, the jump back,
// a search that goes round, one that finds nothing, and Esc in the dialog.
#include <gtest/gtest.h>

#include <string>

#include "viewer_fixture.h"

namespace {

using namespace viewer_test;

const std::string kCtrlF = "\x06", kCtrlG = "\x07", kCtrlR = "\x12";

class Search : public ViewerTest {
 public:
  // Lines 1-99 "line N"; line 50 is 78 x's and "NEEDLE": display line 50
  // ends with "NE", display line 51 holds "EDLE"; line 70 holds "ｶﾞｰﾄﾞ ア".
  void SetUp() override {
    ViewerTest::SetUp();
    std::string text;
    for (int i = 1; i <= 99; ++i) {
      if (i == 50)
        text += std::string(78, 'x') + "NEEDLE\r\n";
      else if (i == 70)
        text += Sjis("ｶﾞｰﾄﾞ ア") + "\r\n";
      else
        text += "line " + std::to_string(i) + "\r\n";
    }
    dir.Write("DOC.TXT", text);
  }
  static std::string Sjis(const char* s) { return platform::Sjis(s); }
  Search& Find(const std::string& typed) {
    hl.Key(kCtrlF);
    hl.Type(typed);
    hl.Key(kEnter);
    return *this;
  }
  bool Reversed(int row, int col) const { return hl.ColourAt(row, col).reverse; }
};

TEST_F(Search, AMatchAcrossTheWrapIsShownAndTheJumpGoesBack) {
  Find("needle");
  Run();
  EXPECT_EQ(RowLine(1), 50);
  EXPECT_EQ(v->CursorRow, 4);
  EXPECT_EQ(v->CursorCol, 79);
  EXPECT_EQ(v->SavedTopLine, 1);
  EXPECT_EQ(v->SearchText, "needle");
  EXPECT_EQ(Row(5), "EDLE");
  EXPECT_FALSE(Reversed(4, 78));
  EXPECT_TRUE(Reversed(4, 79) && Reversed(4, 80) && Reversed(5, 1) && Reversed(5, 4));
  EXPECT_FALSE(Reversed(5, 5));
  EXPECT_EQ(Row(2).substr(54), "  50");

  // The next key takes the mark away; "F: ジャンプ前" returns to line 1.
  Find("needle").Keys({kEsc});
  Run();
  EXPECT_FALSE(Reversed(4, 79) || Reversed(5, 1));
  Find("needle").Menu('Y', 'f');
  Run();
  EXPECT_EQ(RowLine(1), 1);
}

TEST_F(Search, NextGoesRoundWithANoticeAndPreviousGoesBack) {
  // "LINE 9" is in lines 9 and 90-99 (display lines 91-100: line 50 takes
  // two); the cursor's own line is skipped. A match on the page leaves the
  // page where it is.
  auto cursor_line = [this] { return Row(v->CursorRow); };
  Find("LINE 9");
  Run();
  EXPECT_EQ(RowLine(1), 1);
  EXPECT_EQ(cursor_line(), "line 9");
  Find("LINE 9").Keys({kCtrlG});  // line 90 is further down: the page moves
  Run();
  EXPECT_EQ(cursor_line(), "line 90");
  EXPECT_EQ(RowLine(1), 81);  // the last 21 display lines
  EXPECT_EQ(v->SavedTopLine, 1);
  Find("LINE 9").Keys({kCtrlG}).Times(10, kCtrlG);  // 91 ... 99, then round to 9
  Run();
  EXPECT_EQ(cursor_line(), "line 9");
  EXPECT_NE(Row(25).find("先頭から検索しました"), std::string::npos);
  Find("LINE 9").Keys({kCtrlG, kCtrlR, kCtrlR});
  Run();
  EXPECT_EQ(cursor_line(), "line 99");  // back from 90, round the top
  EXPECT_NE(Row(25).find("末尾から検索しました"), std::string::npos);
  Find("LINE 9").Keys({kCtrlG, kCtrlR, kCtrlR, kDown});
  Run();
  EXPECT_EQ(Row(25), "        <menu=GRPH>");  // the notice went with the next key
}

TEST_F(Search, WidthsAndWholeCharacters) {
  // Full-width forms find half-width ones; "A" is the second byte of "ア"
  // (83h 41h) and never matches it.
  Find(Sjis("ガード"));
  Run();
  EXPECT_EQ(platform::Utf8(v->SearchText), "ガード");
  EXPECT_EQ(Row(v->CursorRow), "ｶﾞｰﾄﾞ ア");
  EXPECT_EQ(v->CursorCol, 1);
  EXPECT_TRUE(Reversed(v->CursorRow, 5) && !Reversed(v->CursorRow, 6));  // five bytes
  Find("A");
  Run();
  EXPECT_NE(hl.ScreenText().find("見つかりません"), std::string::npos);
  EXPECT_EQ(RowLine(1), 1);
}

TEST_F(Search, NotFoundAndEscapeLeaveTheViewAsItWas) {
  hl.Key(kPageDown).Key(kDown);
  Run();
  const std::string before = hl.ScreenText();
  hl.Key(kPageDown).Key(kDown);
  Find("absent").Keys({kEnter});  // the alert, confirmed
  Run();
  EXPECT_EQ(hl.ScreenText(), before);
  hl.Key(kPageDown).Key(kDown).Key(kCtrlF);
  hl.Type("abc");
  hl.Key(kEsc);
  Run();
  EXPECT_EQ(hl.ScreenText(), before);
  EXPECT_EQ(v->SearchText, "");
  // The wheel leaves the field's text and its cursor alone.
  hl.Key(kCtrlF).Type("li").Key(kLeft).Key(platform::keys::kWheelDown).Type("ne ");
  hl.Key(kEnter);
  Run();
  EXPECT_EQ(v->SearchText, "lne i");
  // An empty text does nothing; the dialog offers the last text again.
  Find("").Find("line 2").Keys({kCtrlF});
  Run();
  EXPECT_EQ(RowLine(v->CursorRow - 3), 2);
  EXPECT_NE(Row(11).find("line 2"), std::string::npos);
}

TEST_F(Search, AUtf8FileMatchesOnItsShiftJisText) {
  std::string text = "first\r\n";
  for (int i = 0; i < 30; ++i) text += "行\r\n";
  dir.Write("DOC.TXT", text + "日本語のテキスト\r\n");  // UTF-8, read as Shift-JIS
  Find(Sjis("テキスト"));
  Run();
  EXPECT_EQ(Row(v->CursorRow), "日本語のテキスト");
  EXPECT_EQ(v->CursorCol, 9);
}

TEST_F(Search, AHundredCharactersAcrossTwoWraps) {
  // 100 two-byte characters: display lines of 80, 80 and 40 bytes. The field
  // takes 200 bytes: a 101st character is refused.
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += Sjis("字");
  dir.Write("DOC.TXT", "first\r\nsecond\r\n" + hundred + "\r\nlast\r\n");
  Find(hundred + Sjis("字"));
  Run();
  EXPECT_EQ(v->SearchText, hundred);
  EXPECT_EQ(v->CursorRow, 6);
  EXPECT_EQ(v->CursorCol, 1);
  EXPECT_TRUE(Reversed(6, 1) && Reversed(7, 80) && Reversed(8, 40));
  EXPECT_FALSE(Reversed(8, 41));
  EXPECT_EQ(Row(9), "last");
}

}  // namespace
