/*
 * Checks menu definitions all the way from the stored records to the cells on screen. MenuSet
 * fills the title and item records, MenuPreProcess turns them into columns and rows, MenuShow
 * draws the bar, and PulldownOpen and PulldownClose draw a box and take it away again. The order
 * matters: positions hold only after a layout pass, and changed definitions need a new one.
 * Results are read from the records, from the text and colours of the headless screen, and from
 * its running count of bells.
 */
#include "tests/toolkit_menu/menu_fixture.h"
#include "toolkit/general/general.h"

namespace menutest {
namespace {

using namespace toolkit;

TEST_F(MenuTest, TitlesAreLaidEndToEndFromColumnTwo) {
  Define(1, 0, 1, "F ﾌｧｲﾙ ");
  Define(1, 1, 1, "O Open");
  Define(2, 0, 1, "S ﾊﾝｲ");
  Define(2, 1, 1, "A All");
  MenuPreProcess();
  // A title takes its text without trailing blanks plus two columns: six bytes fill columns 2 to
  // 9, and the next five fill 10 to 16.
  EXPECT_EQ(MenuTitle(1).lColTitle, 2);
  EXPECT_EQ(MenuTitle(1).rColTitle, 9);
  EXPECT_EQ(MenuTitle(2).lColTitle, 10);
  EXPECT_EQ(MenuTitle(2).rColTitle, 16);
  for (int c = 1; c <= 80; ++c) {
    int expected = c >= 2 && c <= 9 ? 1 : c >= 10 && c <= 16 ? 2 : 0;
    EXPECT_EQ(ColumnMenuMap(c), expected) << c;
  }
  MenuShow();
  EXPECT_EQ(Cells(1, 1, 18), platform::Sjis("  F ﾌｧｲﾙ  S ﾊﾝｲ   "));
  EXPECT_EQ(hl.ColourAt(1, 1), kBar);
  EXPECT_EQ(hl.ColourAt(1, 80), kBar);
}

TEST_F(MenuTest, ItemsTakeRowsInOrderSkippingUndefinedOnes) {
  Define(1, 0, 1, "F File");
  Define(1, 1, 1, "One");
  Define(1, 2, 1, "Two");
  Define(1, 4, 1, "Four");
  MenuPreProcess();
  EXPECT_EQ(MenuItem(1, 1).row, 3);
  EXPECT_EQ(MenuItem(1, 2).row, 4);
  EXPECT_EQ(MenuItem(1, 4).row, 5);
  const int lines[] = {1, 2, 4, 0};
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(MenuItem(1, k).index, lines[k - 1]) << k;
  // The last item row plus two, for the bottom border and the shadow under it: 5 + 2 = 7.
  EXPECT_EQ(MenuTitle(1).lowestRow, 7);
  EXPECT_EQ(MenuTitle(1).itemLength, 4);

  // Removing items and laying out again leaves no stale display line.
  Define(1, 2, -1, "");
  Define(1, 4, -1, "");
  MenuPreProcess();
  EXPECT_EQ(MenuItem(1, 1).index, 1);
  EXPECT_EQ(MenuItem(1, 2).index, 0);
  EXPECT_EQ(MenuItem(1, 3).index, 0);
  EXPECT_EQ(MenuTitle(1).lowestRow, 5);
}

TEST_F(MenuTest, PulldownWidthAndRightEdge) {
  Define(1, 0, 1, "A");
  Define(1, 1, 1, "1234567890123456789012345");  // 25 bytes
  Define(2, 0, 1, "B");
  Define(2, 1, 1, "12345");
  Define(3, 0, 1, "C");  // no items
  MenuPreProcess();
  EXPECT_EQ(MenuTitle(1).lColItem, 1);
  EXPECT_EQ(MenuTitle(1).rColItem, 29);
  EXPECT_EQ(MenuTitle(2).rColItem, MenuTitle(2).lColItem + 17);
  // The layout pass disables a title without items although it was defined with state 1; the bar
  // still shows it.
  EXPECT_EQ(MenuTitle(3).state, 0);
  MenuShow();
  EXPECT_EQ(hl.Row(1).substr(0, 10), "  A  B  C ");

  // A title near the right edge with a long item is moved left.
  for (int menu = 1; menu <= 5; ++menu) Define(menu, 0, 1, "ABCDEFGHIJKLM");
  Define(5, 1, 1, "123456789012345678901234567890");
  MenuPreProcess();
  // Each of the four titles before it takes 13 + 2 columns, so this one starts at 2 + 60 = 62. A
  // box reaching 30 + 3 columns further would run past column 80, so its right edge is held at 78,
  // which leaves two columns for the shadow.
  EXPECT_EQ(MenuTitle(5).lColTitle, 62);
  EXPECT_EQ(MenuTitle(5).rColItem, 78);
  EXPECT_EQ(MenuTitle(5).lColItem, 78 - 33);
}

TEST_F(MenuTest, TooWideABarEndsTheProgramWithTheMessage) {
  // Eight titles of 10 + 2 columns need 96, more than the 80 of the row.
  for (int menu = 1; menu <= 8; ++menu) Define(menu, 0, 1, "ABCDEFGHIJ");
  auto out = platform::RunProgram(m, [] { MenuPreProcess(); });
  EXPECT_EQ(out.kind, platform::Outcome::Kind::kEnded);
  EXPECT_EQ(hl.bells, 1);
  EXPECT_EQ(hl.Row(1).rfind("メニューバーが画面からはみでてしまいます！", 0), 0u) << hl.Row(1);
}

TEST_F(MenuTest, MenuSetCorrectsTheAccessKeyInTheCallersVariable) {
  struct Case {
    const char* text;
    // MenuSet takes the key by reference and writes back a byte position: in 漢A the letter A is
    // byte 3, and either half of the two-byte character gives 0.
    int key, stored;
  } cases[] = {
      {"ABCDEF", 9, 6}, {"漢A", 2, 0},  // the second byte of a two-byte character
      {"漢A", 1, 0},    {"漢A", 3, 3}, {"", 1, 0},
  };
  for (const Case& c : cases) {
    int key = c.key;
    MenuSet(1, 1, 1, platform::Sjis(c.text), key);
    EXPECT_EQ(key, c.stored) << c.text << " " << c.key;
    EXPECT_EQ(MenuItem(1, 1).accessKey, c.stored);
  }
  // Out of range: cut to the text, nothing stored.
  int key = 9;
  MenuSet(11, 0, 1, "ABC", key);
  EXPECT_EQ(key, 3);
  EXPECT_EQ(MenuTitle(10).state, -1);
  EXPECT_EQ(hl.bells, 0);
}

TEST_F(MenuTest, InvalidStatesBeepAndChangeNothing) {
  Define(1, 0, 1, "F File");
  Define(1, 1, 1, "Open");
  struct Case {
    int menu, item, state;
    // A bad state beeps, while a menu or item number out of range is ignored in silence.
    bool beeps;
  } sets[] = {
      {1, 0, 2, true}, {1, 1, 3, true}, {1, 1, -2, true}, {11, 0, 1, false}, {1, 21, 1, false}};
  int bells = 0;
  for (const Case& c : sets) {
    int key = 1;
    MenuSet(c.menu, c.item, c.state, "X", key);
    bells += c.beeps;
    EXPECT_EQ(hl.bells, bells) << c.menu << "," << c.item << "," << c.state;
  }
  EXPECT_EQ(platform::RTrim(MenuTitle(1).text), "F File");
  EXPECT_EQ(platform::RTrim(MenuItem(1, 1).text), "Open");

  MenuSetState(1, 0, 2);  // titles take 0 or 1
  MenuSetState(2, 0, 1);  // undefined title
  MenuSetState(1, 2, 1);  // undefined item
  MenuItemToggle(1, 0);
  EXPECT_EQ(hl.bells, bells + 4);
  MenuSetState(1, 1, 0);
  MenuItemToggle(1, 1);  // a disabled item does not toggle
  EXPECT_EQ(hl.bells, bells + 5);
  MenuSetState(1, 1, 1);
  MenuItemToggle(1, 1);
  EXPECT_EQ(MenuItem(1, 1).state, 2);
  MenuItemToggle(1, 1);
  EXPECT_EQ(MenuItem(1, 1).state, 1);
  MenuItemToggle(1, 99);  // out of range: silent
  EXPECT_EQ(hl.bells, bells + 5);
}

TEST_F(MenuTest, PulldownLooksAndPutsTheScreenBack) {
  StandardMenus();
  m.console().Color(7, 0);
  for (int r = 2; r <= 25; ++r) {
    m.console().Locate(r, 1);
    // Two-byte characters under both ends of every item text.
    m.console().Print(platform::Sjis(r % 2 ? " 背景の漢字と文字 " : "背景の漢字と文字 ") +
                      std::to_string(r));
  }
  screen_test::Vram before = Snapshot();
  PulldownOpen(1);
  const MenuTitleRecord& t = MenuTitle(1);
  int left = t.lColItem;  // 1; box columns 1 to 1 + 6 + 3
  // The literal columns below hold only for a box that starts in column 1.
  ASSERT_EQ(left, 1);
  EXPECT_EQ(hl.Row(1).substr(0, 9), "  F File ");
  EXPECT_EQ(hl.ColourAt(1, 2), kCursor);
  auto word = [&](int r, int c) { return m.vram.Word(r, c); };
  EXPECT_EQ(word(2, 1), 0x98);
  EXPECT_EQ(word(2, 2), 0x95);
  EXPECT_EQ(word(2, 10), 0x99);
  EXPECT_EQ(word(3, 1), 0x96);
  EXPECT_EQ(word(3, 10), 0x96);
  EXPECT_EQ(word(4, 1), 0x93);  // the separator line
  EXPECT_EQ(word(4, 5), 0x95);
  EXPECT_EQ(word(4, 10), 0x92);
  EXPECT_EQ(word(7, 1), 0x9A);
  EXPECT_EQ(word(7, 10), 0x9B);
  EXPECT_EQ(Cells(3, 2, 9), " O Open ");
  EXPECT_EQ(Cells(5, 2, 9), " S Save ");
  // State 2 puts a star in the otherwise blank column before the text.
  EXPECT_EQ(Cells(6, 2, 9), "*Q Quit ");
  EXPECT_EQ(hl.ColourAt(3, 3), kLetter);  // access letter O
  EXPECT_EQ(hl.ColourAt(3, 4), kBar);
  EXPECT_EQ(hl.ColourAt(5, 3), kBar);  // disabled Save: no letter mark
  // Shadow: two columns right of the box from row 3 to the bottom border,
  // one row under it from its third column.
  unsigned char shadow = AttrOfColourCode(ScreenInfo().shadowColour);
  for (int r = 3; r <= 7; ++r) {
    EXPECT_EQ(m.vram.Attr(r, 11), shadow) << r;
    EXPECT_EQ(m.vram.Attr(r, 12), shadow) << r;
  }
  for (int c = 3; c <= 12; ++c) EXPECT_EQ(m.vram.Attr(8, c), shadow) << c;
  EXPECT_NE(m.vram.Attr(8, 2), shadow);
  EXPECT_NE(m.vram.Attr(2, 11), shadow);
  // A second save would take in the open box, and closing would then bring that box back.
  PulldownOpen(1);  // redrawn, the first saved screen kept
  PulldownClose(1);
  EXPECT_TRUE(Snapshot() == before);
  PulldownClose(1);  // closed already: nothing
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(MenuTest, DisabledTitlesShowInTheirColour) {
  StandardMenus();
  MenuColor(7, 0, 14, 2, 3, 0, 14);  // white bar, disabled red
  MenuShow();
  // The first column of a title is blank, so its letter stands one to the right.
  int help = MenuTitle(4).lColTitle + 1;
  EXPECT_EQ(hl.ColourAt(1, help), (Colour{2, false, 0}));
  EXPECT_EQ(hl.ColourAt(1, MenuTitle(3).lColTitle + 1), (Colour{7, false, 0}));
  screen_test::Vram before = Snapshot();
  PulldownOpen(4);  // only enabled titles open
  EXPECT_TRUE(Snapshot() == before);
}

}  // namespace
}  // namespace menutest
