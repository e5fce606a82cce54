/*
 * Plays scripted keys, GRPH presses and mouse actions through the menu and compares what the main
 * loop reports: "menu m,i" for a choice, or the key itself when the menu does not take it. The
 * script is queued first and then played by RunMainLoop. Most tests take a snapshot once the bar
 * is drawn and expect the same screen after the run, so closing a pull-down is checked along with
 * choosing from it. Others let the script end inside a run, which leaves the menu on the screen
 * for its colours to be read. hl.bells keeps counting through a whole test.
 */
#include <functional>

#include "platform/text/keys.h"
#include "tests/support/case_name.h"
#include "tests/toolkit_menu/menu_fixture.h"

namespace menutest {
namespace {

using namespace toolkit;
using platform::Headless;

using platform::keys::kDown;
using platform::keys::kEnter;
using platform::keys::kEsc;
using platform::keys::kF1;
using platform::keys::kLeft;
using platform::keys::kRight;
using platform::keys::kSpace;
using platform::keys::kUp;

// Presses and releases GRPH with no letter between, which moves the menu onto the bar. It returns
// the same Headless, so taps and keys chain; in Tap(Tap(h)) the inner tap is played first.
Headless& Tap(Headless& h) { return h.GrphDown().GrphUp(); }

// Title columns of the standard menus: File 3, Edit 11, View 19, Help 27
// (disabled), Zoom 35. Edit's items: a separator on row 3, Copy 4, Paste 5.
struct Scenario {
  // The name labels the case, events is the complete list the loop must report, and bells is the
  // exact number of beeps.
  const char* name;
  std::function<void(Headless&)> script;
  std::vector<std::string> events;
  int bells;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Scenario's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

class MenuRun : public MenuTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(MenuRun, ChoosesAndPutsTheScreenBack) {
  StandardMenus();
  screen_test::Vram before = Snapshot();
  GetParam().script(hl);
  EXPECT_EQ(RunMainLoop(), GetParam().events);
  EXPECT_EQ(hl.bells, GetParam().bells);
  // Compared inside EXPECT_TRUE so that a failure shows the screen as text and not two dumps of
  // cells.
  EXPECT_TRUE(Snapshot() == before) << hl.ScreenText();
}

// In DownSkipsALeadingSeparator, Right goes from File to Edit and Down opens it; item 1 is a
// separator, so the cursor starts on item 2 and Enter gives "menu 2,2". In
// RightSkipsTheDisabledTitle, three steps lead to Edit, View and, past Help, Zoom, which is menu
// 8. In LetterOfADisabledItemAtTheEndOfThePass, Up first wraps to Quit; two beeps and no "menu
// 1,4" show that "s" moved the cursor off it.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, MenuRun,
    ::testing::Values(
        Scenario{"GrphTappedTwiceChoosesNothing", [](Headless& h) { Tap(Tap(h)); }, {}, 0},
        Scenario{"GrphLettersChooseTitleThenItem",
                 [](Headless& h) { h.GrphLetter('F').GrphLetter('Q'); },
                 {"menu 1,4"},
                 0},
        Scenario{"GrphLetterOfDisabledItemIsPassedOver",
                 [](Headless& h) { h.GrphLetter('F').GrphLetter('S').Key(kEsc); },
                 {},
                 0},
        Scenario{"DownSkipsALeadingSeparator",
                 [](Headless& h) { Tap(h).Key(kRight).Key(kDown).Key(kEnter); },
                 {"menu 2,2"},
                 0},
        Scenario{"UpFromTheFirstItemWrapsToTheLast",
                 [](Headless& h) { Tap(h).Key(kDown).Key(kUp).Key(kEnter); },
                 {"menu 1,4"},
                 0},
        Scenario{"EnterOnADisabledItemBeeps",
                 [](Headless& h) { Tap(h).Key(kDown).Key(kDown).Key(kEnter).Key(kEsc); },
                 {},
                 1},
        Scenario{"LeftWrapsPastUndefinedMenus",
                 [](Headless& h) { Tap(h).Key(kLeft).Key(kDown).Key(kEnter); },
                 {"menu 8,2"},
                 0},
        Scenario{"LeftWithAnOpenPulldownOpensTheNeighbour",
                 [](Headless& h) { Tap(h).Key(kDown).Key(kLeft).Key(kEnter); },
                 {"menu 8,2"},
                 0},
        Scenario{
            "RightSkipsTheDisabledTitle",
            [](Headless& h) { Tap(h).Key(kRight).Key(kRight).Key(kRight).Key(kEnter).Key(kEnter); },
            {"menu 8,2"},
            0},
        Scenario{"EnterOnTheBarOpens",
                 [](Headless& h) { Tap(h).Key(kEnter).Key(kEnter); },
                 {"menu 1,1"},
                 0},
        Scenario{"GrphAloneReturnsToTheBarThenEnds",
                 [](Headless& h) {
                   // Down opens the pull-down, and the second tap goes back to the bar without
                   // ending the run; the tap after the pause ends it.
                   Tap(Tap(h).Key(kDown)).Idle(20);
                   Tap(h);
                 },
                 {},
                 0},
        Scenario{"EscapeClosesEverything", [](Headless& h) { Tap(h).Key(kDown).Key(kEsc); }, {}, 0},
        Scenario{"SpaceDoesNothing",
                 [](Headless& h) { Tap(h).Key(kSpace).Key(kEnter).Key(kEnter); },
                 {"menu 1,1"},
                 0},
        Scenario{"PlainLettersChooseToo",
                 [](Headless& h) { Tap(h).Key("v").Key("a"); },
                 {"menu 3,1"},
                 0},
        Scenario{"LetterOfADisabledItemAtTheEndOfThePass",
                 [](Headless& h) { Tap(h).Key(kDown).Key(kUp).Key("s").Key(kEnter).Key(kEsc); },
                 {},
                 2},
        Scenario{"LetterOfADisabledTitleIsPassedOver",
                 [](Headless& h) { Tap(h).Key("h").Key(kEsc); },
                 {},
                 0}),
    testsupport::CaseName);

// Item n of a pull-down is on row n + 2, so a release on row 5 under Edit gives "menu 2,3", and
// one on row 3 hits its separator. A click that ends on the title leaves the pull-down open with
// the cursor on the first item that can be chosen, and Enter then takes it.
INSTANTIATE_TEST_SUITE_P(
    Mouse, MenuRun,
    ::testing::Values(
        Scenario{"PressDragRelease",
                 [](Headless& h) { h.MouseTo(1, 11).MouseDown().MouseTo(5, 12).MouseUp(); },
                 {"menu 2,3"},
                 0},
        Scenario{"ReleaseOutsideChoosesNothing",
                 [](Headless& h) { h.MouseTo(1, 11).MouseDown().MouseTo(15, 60).MouseUp(); },
                 {},
                 0},
        Scenario{"ReleaseOnTheSeparatorChoosesNothing",
                 [](Headless& h) { h.MouseTo(1, 11).MouseDown().MouseTo(3, 12).MouseUp(); },
                 {},
                 0},
        Scenario{"ClickOnATitleLeavesItOpen",
                 [](Headless& h) { h.MouseTo(1, 11).MouseDown().MouseUp().Key(kEnter); },
                 {"menu 2,2"},
                 0},
        Scenario{"ReleaseOnADisabledItemBeepsAndStaysOpen",
                 [](Headless& h) {
                   // Row 5 is File's disabled item 3. The release beeps once and leaves the
                   // pull-down open, and Down goes on from there to item 4.
                   h.MouseTo(1, 3).MouseDown().MouseTo(5, 4).MouseUp().Key(kDown).Key(kEnter);
                 },
                 {"menu 1,4"},
                 1},
        Scenario{
            "DragAcrossTitles",
            [](Headless& h) {
              // Passing over View's title with the button held swaps File's pull-down for View's,
              // so the release on row 3 chooses View's first item.
              h.MouseTo(1, 3).MouseDown().MouseTo(4, 5).MouseTo(1, 19).MouseTo(3, 20).MouseUp();
            },
            {"menu 3,1"},
            0},
        Scenario{"PressOnADisabledTitle",
                 [](Headless& h) { h.MouseTo(1, 27).MouseDown().MouseUp(); },
                 {},
                 0},
        Scenario{"PressDuringAKeyboardRun",
                 [](Headless& h) {
                   // The mouse takes over a run begun with the keyboard: File is open when the
                   // press on Edit's title replaces it.
                   Tap(h).Key(kDown).MouseTo(1, 11).MouseDown().MouseTo(4, 12).MouseUp();
                 },
                 {"menu 2,2"},
                 0},
        Scenario{"PressOnTheCurrentTitleOpensIt",
                 [](Headless& h) { Tap(h).MouseTo(1, 3).MouseDown().MouseTo(3, 4).MouseUp(); },
                 {"menu 1,1"},
                 0},
        Scenario{"PressBelowTheBarDoesNotStartTheMenu",
                 [](Headless& h) { h.MouseTo(10, 10).MouseDown().MouseUp().Key("x"); },
                 {"x"},
                 0}),
    testsupport::CaseName);

// A pull-down moved left at the bar's end, where its title reaches column 80
// past the box's right edge (78), puts the whole title back.
TEST_F(MenuTest, APulldownMovedLeftPutsBackItsWholeTitle) {
  // Each of these titles has 15 bytes and takes 17 columns with a blank on either side. The fifth
  // title's letter therefore falls on column 71, its text ends at 79, and its closing blank is in
  // column 80.
  for (int menu = 1; menu <= 4; ++menu) {
    std::string title = std::string(1, static_cast<char>('A' + menu - 1)) + " Fifteen bytes";
    Define(menu, 0, 1, title.c_str());
    Define(menu, 1, 1, "O Open");
  }
  Define(5, 0, 1, "Z Zoom me");
  Define(5, 1, 1, "B Big");
  MenuPreProcess();
  MenuShow();
  // These two hold the layout the test depends on. If the title ended within the box, restoring
  // the box's columns alone would be enough, and the check below would pass without trying the
  // case.
  ASSERT_EQ(MenuTitle(5).rColTitle, 80);
  ASSERT_EQ(MenuTitle(5).rColItem, 78);
  screen_test::Vram before = Snapshot();
  hl.GrphLetter('Z').Key(kEsc);
  EXPECT_TRUE(RunMainLoop().empty());
  EXPECT_TRUE(Snapshot() == before) << Colours(1, 1);
}

TEST_F(MenuTest, GrphAloneMarksTheAccessLettersAndReleasingChangesNothing) {
  StandardMenus();
  // The script runs out while the bar is still active, so the marked letters can be read from the
  // screen afterwards.
  Tap(hl).Idle(50);
  EXPECT_TRUE(RunMainLoop().empty());     // the script ends inside the run
  EXPECT_EQ(hl.ColourAt(1, 3), kLetter);  // current title, its letter
  EXPECT_EQ(hl.ColourAt(1, 5), kCursor);
  EXPECT_EQ(hl.ColourAt(1, 11), kLetter);  // Edit
  EXPECT_EQ(hl.ColourAt(1, 13), kBar);
  EXPECT_EQ(hl.ColourAt(1, 19), kLetter);  // View
  EXPECT_EQ(hl.ColourAt(1, 27), kBar);     // Help is disabled
  EXPECT_EQ(hl.ColourAt(1, 35), kLetter);  // Zoom
  // The row under the bar is still blank: GRPH alone opens no pull-down.
  EXPECT_EQ(hl.Row(2), std::string(80, ' '));
  EXPECT_FALSE(m.console().CursorVisible());
}

TEST_F(MenuTest, APressAfterARunStartsTheNextRunAtOnce) {
  // The terminal blocks between keys: no poll may see GRPH up between the
  // end of one run and the next press.
  StandardMenus();
  for (int run = 1; run <= 2; ++run) {
    // GRPH is put down directly and not by the script, so it is already held at the first poll of
    // the run. The second pass starts from whatever state the first one left.
    m.keyboard.SetShift(platform::KeyboardBios::kGrph, true);
    hl.Idle(10).GrphUp().Key(kEsc);
    platform::RunProgram(m, [] { MenuEvent(); });
    EXPECT_TRUE(hl.ScriptDone()) << run;
    // The menu must have taken the Escape itself. A press that was missed would leave the key in
    // the buffer.
    EXPECT_TRUE(m.keyboard.Empty()) << run;
  }
}

TEST_F(MenuTest, MouseModeShowsNoAccessLetter) {
  StandardMenus();
  hl.MouseTo(1, 11).MouseDown().MouseTo(4, 12).Idle(50);
  // The reported events do not matter here; with the button still down the pull-down stays open
  // for the checks below.
  RunMainLoop();  // the script ends with the button held
  EXPECT_EQ(hl.ColourAt(1, 11), kCursor);
  EXPECT_EQ(hl.ColourAt(1, 19), kBar);
  EXPECT_EQ(Cells(4, 10, 17), " C Copy ");
  EXPECT_EQ(hl.ColourAt(4, 11), kLetter);  // the current item keeps its letter
  EXPECT_EQ(hl.ColourAt(4, 13), kCursor);
  EXPECT_EQ(hl.ColourAt(5, 11), kLetter);  // Paste, passive
  EXPECT_EQ(hl.ColourAt(5, 13), kBar);
}

TEST_F(MenuTest, KeysPassThroughAndTheMenuCanBeSwitchedOff) {
  StandardMenus();
  std::string key = "a";
  // Ties the plain key "a" to item 1 of menu 3. While the menu is off, the key comes through as
  // itself and the GRPH tap and the click give nothing; after MenuOn the same key makes the
  // choice, with no need to set it again.
  ShortCutKeySet(3, 1, key);
  MenuOff();
  Tap(hl).Key("a").MouseTo(1, 3).MouseDown().MouseUp().Key(kF1);
  EXPECT_EQ(RunMainLoop(), (std::vector<std::string>{"a", kF1}));
  MenuOn();
  hl.Key("a");
  EXPECT_EQ(RunMainLoop(), std::vector<std::string>{"menu 3,1"});
}

// The menus of the open cases: the loop must go on answering.
TEST_F(MenuTest, TitleWithNothingToSelectBeepsAndStaysOnTheBar) {
  Define(1, 0, 1, "A Alpha");
  Define(1, 1, 1, "-");
  Define(1, 2, 1, "-");
  Define(2, 0, 1, "B Beta");
  Define(2, 1, 1, "X Ex");
  MenuPreProcess();
  MenuShow();
  screen_test::Vram before = Snapshot();
  // Down, "a" and Enter each beep on Alpha, which holds nothing but separators. Right then moves
  // to Beta, where Down opens the pull-down and Enter chooses.
  Tap(hl).Key(kDown).Key("a").Key(kEnter).Key(kRight).Key(kDown).Key(kEnter);
  EXPECT_EQ(RunMainLoop(), std::vector<std::string>{"menu 2,1"});
  EXPECT_EQ(hl.bells, 3);
  EXPECT_TRUE(Snapshot() == before);
  // Opened with the mouse, released on the title: stays open, Escape closes.
  hl.MouseTo(1, 3).MouseDown().MouseUp().Key(kDown).Key(kEsc);
  EXPECT_TRUE(RunMainLoop().empty());
  // Two more beeps on top of the three from the first run, as the counter is not reset.
  EXPECT_EQ(hl.bells, 5);
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(MenuTest, WithoutAnEnabledTitleArrowsStayPut) {
  Define(1, 0, 1, "A Alpha");  // no items: disabled
  Define(2, 0, 0, "B Beta");
  Define(2, 1, 1, "X Ex");
  MenuPreProcess();
  MenuShow();
  screen_test::Vram before = Snapshot();
  // Left and Right look for another enabled title and must give up when there is none; a search
  // that stopped at nothing but an enabled title would never return. Neither they nor the letter
  // of the disabled title beep.
  Tap(hl).Key(kLeft).Key(kRight).Key(kDown).Key(kEnter).Key("b").Key(kEsc);
  EXPECT_TRUE(RunMainLoop().empty());
  EXPECT_EQ(hl.bells, 2);  // down and Enter on the disabled title
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(MenuTest, NoMenusAtAll) {
  MenuPreProcess();
  MenuShow();
  // GRPH starts a run even with an empty bar. Down, Left and "q" are swallowed there, Escape ends
  // it, and "z" is the first key to reach the loop.
  Tap(hl).Key(kDown).Key(kLeft).Key("q").Key(kEsc).Key("z");
  EXPECT_EQ(RunMainLoop(), std::vector<std::string>{"z"});
}

}  // namespace
}  // namespace menutest
