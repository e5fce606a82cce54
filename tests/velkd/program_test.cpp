// VELKD as a whole program: the start-up screen, the missing document, the
// main loop's keys, menus, clicks and held presses on the indicator, and the
// way back to the program that started it.
#include <filesystem>
#include <sstream>

#include "VELKD/velkd.h"
#include "platform/text/keys.h"
#include "tests/velkd/velkd_fixture.h"

namespace {

namespace keys = platform::keys;
using platform::Headless;
using platform::Outcome;
using velkd_test::Lines;

class Program : public velkd_test::DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    dir.Write("VELK.DOC", Lines(300));
    m.dos().HandOver().ReturnProgram = "VELKV.EXE";
  }
  Outcome Run() { return platform::RunProgram(m, velkd::Program); }
  // The current line and the line count as the status row shows them.
  int Current() const { return StatusNumber(0); }
  int Count() const { return StatusNumber(1); }
  int StatusNumber(int which) const {
    std::string row = hl.Row(2);
    size_t slash = row.find("／");
    std::istringstream in(slash == std::string::npos ? "" : row.substr(slash + 3));
    int n[2] = {-1, -1};
    in >> n[0] >> n[1];
    return n[which];
  }
  int CursorRow() const {
    for (int r = 3; r <= 23; ++r)
      if (hl.ColourAt(r, 1).reverse) return r - 2;
    return 0;
  }
  Headless& Click(int row, int col) { return hl.MouseTo(row, col).MouseDown().MouseUp(); }
};

TEST_F(Program, StartsWithTheFirstPageAndTheFrame) {
  Outcome o = Run();
  EXPECT_EQ(o.kind, Outcome::Kind::kScriptEnded);
  EXPECT_EQ(Row(1), "  A ﾒﾆｭｰ  P ﾌﾟﾘﾝﾄ  S 各種セット");
  EXPECT_EQ(Row(2),
            "file: VELK.DOC        カーソル行のページは   1 ページ   1 行  ／     1    300");
  EXPECT_EQ(Row(3), "line 1");
  EXPECT_EQ(Row(23), "line 21");
  EXPECT_EQ(Row(24).substr(59), "↑ ↑ ▲     ▼ ↓ ↓");
  EXPECT_EQ(Row(25),
            std::string(15, ' ') + "右端の指定行のリターンでジャンプ　　（メニュウ　ＧＲＰＨ）");
  EXPECT_EQ(hl.ColourAt(2, 1), (Headless::Colour{6, false, 1}));
  EXPECT_EQ(hl.ColourAt(3, 1), (Headless::Colour{7, true, 3}));
  EXPECT_EQ(hl.ColourAt(4, 1), (Headless::Colour{7, false, 3}));
  EXPECT_EQ(hl.ColourAt(24, 68).graphics, 8);
  EXPECT_EQ(hl.ColourAt(25, 3).graphics, 1);
}

TEST_F(Program, MissingDocumentTellsSoAndStartsTheMainProgram) {
  std::filesystem::remove(dir.path() / "VELK.DOC");
  dir.Write("VELK.EXE", "");
  Outcome o = Run();
  EXPECT_EQ(o.kind, Outcome::Kind::kScriptEnded);
  EXPECT_TRUE(Shows("VELK.DOCファイル")) << hl.ScreenText();
  EXPECT_TRUE(Shows("がありません"));
  hl.Key(keys::kEnter);
  o = Run();
  ASSERT_EQ(o.kind, Outcome::Kind::kStarted);
  EXPECT_EQ(o.started_program, "VELK.EXE");
}

TEST_F(Program, KeysMoveAndJump) {
  hl.Key(keys::kDown).Key(keys::kDown).Key(keys::kPageDown);
  Run();
  EXPECT_EQ(Current(), 24);
  EXPECT_EQ(CursorRow(), 3);
  hl.Key(keys::kF2);  // last line
  Run();
  EXPECT_EQ(Current(), 300 - 20);
  EXPECT_EQ(Count(), 300);
  hl.Key(keys::kF2).Key(keys::kF4);  // and back
  Run();
  EXPECT_EQ(Current(), 1);
  hl.Key(keys::kShiftF1);
  Run();
  EXPECT_TRUE(Shows("RILO.EXE　Ver.2"));
}

TEST_F(Program, TheWheelMovesThreeLinesANotchAndLosesNoNotch) {
  // Eight notches are 24 movements: more than the six after which keys
  // typed ahead are dropped, yet every notch counts.
  for (int i = 0; i < 8; ++i) hl.Key(keys::kWheelDown);
  hl.Key(keys::kWheelUp);
  Run();
  EXPECT_EQ(Current(), 1 + 24 - 3);
  EXPECT_EQ(CursorRow(), 18);
}

TEST_F(Program, MenusRunTheirCommands) {
  hl.GrphLetter('A').Key("d");  // "D 最終行"
  Run();
  EXPECT_EQ(Current(), 280);
  hl.GrphLetter('S').Key("z").Key(keys::kRight).Key(keys::kEnter);
  hl.Key(keys::kF3).Type("50").Key(keys::kEnter);
  for (int i = 0; i < 6; ++i) hl.Key(keys::kDown);
  Run();
  EXPECT_EQ(Current(), 56);
  EXPECT_NE(Row(2).find("   1 ページ  56 行"), std::string::npos) << Row(2);  // 66-line pages
  dir.Write("VELK.DOC", Lines(600));
  hl.GrphLetter('P').Key("w");
  Run();
  EXPECT_EQ(Count(), 600);  // printing indexes the whole document first
}

// A second click on the same text row acts as Enter; a click elsewhere in
// between makes it a plain move again.
TEST_F(Program, ClicksOnTextRows) {
  std::string doc = Lines(4) + std::string(20, ' ') + "chapter" + std::string(46, ' ') + "  40\r\n";
  dir.Write("VELK.DOC", doc + Lines(100, "more "));
  Click(7, 10);
  Run();
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(Row(3), "line 1");
  Click(7, 10), Click(8, 10), Click(7, 10);
  Run();
  EXPECT_EQ(CursorRow(), 5);
  EXPECT_EQ(Row(3), "line 1");
  Click(7, 10), Click(7, 30);
  Run();
  EXPECT_EQ(Row(3), "more 35");  // display line 40
  EXPECT_EQ(CursorRow(), 5);
}

// A press on the indicator acts once; held, it repeats as a held key does:
// after 0.4 s, then about 15 times a second (10 moves in one second).
TEST_F(Program, HeldIndicatorRepeatsLikeAHeldKeyUntilReleased) {
  hl.MouseTo(24, 70).MouseDown().Idle(400).MouseUp();
  Run();
  EXPECT_EQ(Current(), 2);
  hl.MouseTo(24, 70).MouseDown().Wait(1000).MouseUp();
  Run();
  EXPECT_EQ(Current(), 11);
  hl.Key(keys::kPageDown).Key(keys::kPageDown);
  hl.MouseTo(24, 60).MouseDown().Idle(100).MouseUp();  // ↑↑ is Page Up
  Run();
  EXPECT_EQ(Row(3), "line 22");
  hl.Key(keys::kPageDown).Key(keys::kPageDown);
  hl.MouseTo(24, 60).MouseDown().Wait(1000).MouseUp();
  Run();
  EXPECT_EQ(Row(3), "line 1");
  Click(24, 67);  // the blank middle does nothing
  Run();
  EXPECT_EQ(Current(), 1);
}

TEST_F(Program, QuitStartsTheReturnProgramOnceItIsThere) {
  dir.Write("VELKV.EXE", "");
  hl.GrphLetter('A').Key("q");
  Outcome o = Run();
  ASSERT_EQ(o.kind, Outcome::Kind::kStarted);
  EXPECT_EQ(o.started_program, "VELKV.EXE");
  // Without a program to return to, the main program.
  dir.Write("VELK.EXE", "");
  m.dos().HandOver().ReturnProgram = "";
  hl.GrphLetter('A').Key("q");
  o = Run();
  ASSERT_EQ(o.kind, Outcome::Kind::kStarted);
  EXPECT_EQ(o.started_program, "VELK.EXE");
}

TEST_F(Program, CancelledQuitGoesBackToTheFirstPage) {
  struct Case {
    const char* what;
    std::string return_program;
  } cases[] = {{"missing", "VELKV.EXE"}, {"empty", ""}, {"with a path", "C:\\VELKV.EXE"}};
  dir.Write("VELKV.EXE", "");
  std::filesystem::remove(dir.path() / "VELKV.EXE");
  for (const Case& c : cases) {
    m.dos().HandOver().ReturnProgram = c.return_program;
    hl.Key(keys::kPageDown).Key(keys::kDown).GrphLetter('A').Key("q").Key(keys::kEnter);
    Outcome o = Run();
    EXPECT_EQ(o.kind, Outcome::Kind::kScriptEnded) << c.what;
    EXPECT_TRUE(Shows("ファイルがありません")) << c.what;
    hl.Key(keys::kPageDown).Key(keys::kDown).GrphLetter('A').Key("q").Key(keys::kEsc);
    o = Run();
    EXPECT_EQ(o.kind, Outcome::Kind::kScriptEnded) << c.what;
    EXPECT_EQ(Current(), 1) << c.what;
    EXPECT_EQ(Row(3), "line 1") << c.what;
    EXPECT_EQ(Row(24).substr(59), "↑ ↑ ▲     ▼ ↓ ↓") << c.what;
  }
}

}  // namespace
