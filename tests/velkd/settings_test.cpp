// The settings dialogs: the contents column and its refusals (a space goes
// into its field as text), the contents mode and page-length alerts, and the
// banner.
#include "VELKD/settings.h"

#include "VELKD/display.h"
#include "platform/text/keys.h"
#include "tests/velkd/velkd_fixture.h"

namespace {

using velkd_test::DocTest;

class Settings : public DocTest {
 protected:
  // Clears the field's " 74" and types text.
  platform::Headless& Field(const std::string& text) {
    return hl.Key("\b").Key("\b").Key("\b").Type(text);
  }
};

// A refused value keeps the dialog open: the Escape after it then sets 74.
TEST_F(Settings, ContentsColumnTakesOnly11To78) {
  struct Case {
    const char* what;
    std::string typed;
    bool refused;
  } cases[] = {
      {"the lowest", "11", false}, {"the highest", "78", false},
      {"10", "10", true},          {"80", "80", true},
      {"letters", "ab", true},     {"20 digits, of which 4 fit", "99999999999999999999", true},
  };
  for (const Case& c : cases) {
    d.ContentsColumn = 30;
    Field(c.typed).Key("\r");
    if (c.refused) hl.Key("\x1b");
    velkd::ContentsColumnDialog(d);
    EXPECT_EQ(d.ContentsColumn, c.refused ? 74 : std::stoi(c.typed)) << c.what;
    EXPECT_EQ(toolkit::WindowCurrent(), 0) << c.what;
    EXPECT_TRUE(hl.ScriptDone()) << c.what;
  }
}

TEST_F(Settings, ContentsColumnDialogShowsItsTextsAndTheValue) {
  d.ContentsColumn = 33;
  platform::Outcome o = platform::RunProgram(m, [&] { velkd::ContentsColumnDialog(d); });
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kScriptEnded);
  EXPECT_TRUE(Shows("目次行セッテイング位置を読み取る桁番号を入力"));
  EXPECT_TRUE(Shows("目次行セッテイング位置は 33")) << hl.ScreenText();
}

TEST_F(Settings, ContentsModeAndPageLengthAlerts) {
  hl.Key(platform::keys::kRight).Key("\r");  // the second button
  velkd::ContentsModeAlert(d);
  EXPECT_EQ(d.ContentsMode, -1);
  hl.Key("\r");
  velkd::ContentsModeAlert(d);
  EXPECT_EQ(d.ContentsMode, 0);
  hl.Key("\x1b");
  d.ContentsMode = -1;
  velkd::ContentsModeAlert(d);
  EXPECT_EQ(d.ContentsMode, -1);

  hl.Key(platform::keys::kRight).Key("\r");
  velkd::PageLengthAlert(d);
  EXPECT_EQ(d.LinesPerPage, 66);
  hl.Key("\x1b");
  velkd::PageLengthAlert(d);
  EXPECT_EQ(d.LinesPerPage, 66);
  hl.Key("\r");
  velkd::PageLengthAlert(d);
  EXPECT_EQ(d.LinesPerPage, 55);
}

TEST_F(Settings, BannerNamesTheProgram) {
  platform::RunProgram(m, [] { velkd::ShowBanner(); });
  EXPECT_TRUE(Shows("RILO.EXE　Ver.2"));
  EXPECT_TRUE(Shows("(C) ベルク君 プロジェクト"));
}

}  // namespace
