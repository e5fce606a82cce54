// Menu tables: definition, states, layout of titles and pull-downs, the bar.
#include <algorithm>

#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/binding/binding.h"
#include "toolkit/general/general.h"
#include "toolkit/menu/menu.h"
#include "toolkit/menu/menu_state.h"
#include "toolkit/mouse/mouse.h"

namespace toolkit {

using namespace menu_detail;

namespace menu_detail {

MenuState& Menus() { return BoundPart<MenuState>(); }

// Texts are stored padded with spaces; widths and comparisons use the trimmed form. That is why a
// stored "-" with 29 spaces still counts as a separator.
std::string TitleText(int menu) { return platform::RTrim(Menus().titles[menu].text); }
std::string ItemText(int menu, int item) { return platform::RTrim(Menus().items[menu][item].text); }
bool IsSeparator(int menu, int item) { return ItemText(menu, item) == "-"; }

}  // namespace menu_detail

namespace {

std::string Padded(const std::string& text, size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

bool MenuInRange(int menu) { return menu >= 1 && menu <= kMenuCount; }
// Item 0 is valid because it stands for the menu's title.
bool ItemInRange(int item) { return item >= 0 && item <= kMenuItemCount; }

void Beep() { platform::console().Beep(); }

}  // namespace

void MenuInit() {
  GeneralInit();
  // The new tables are built aside because lowestRow must still be read from the old ones; the
  // assignment then replaces everything else, colours and pending choice included.
  MenuState fresh;
  MenuState& s = Menus();
  for (int m = 1; m <= kMenuCount; ++m) {
    MenuTitleRecord& t = fresh.titles[m];
    t.text = std::string(15, ' ');
    t.lowestRow = s.titles[m].lowestRow;  // kept across a reset
    for (int i = 1; i <= kMenuItemCount; ++i) fresh.items[m][i].text = std::string(30, ' ');
  }
  // The saved screen of a pull-down left open belongs to the old tables.
  s = std::move(fresh);
  MouseInit();
  MouseTextMode(1);
  // A new run: look for the converter again at its first command.
  FepReset();
  platform::console().SetCursorShape(ScreenInfo().cellHeight - 2, ScreenInfo().cellHeight - 1);
}

const MenuColours& MenuColourValues() { return menu_detail::Menus().colours; }

// Nothing is redrawn here; the new colours show from the next drawing call on.
void MenuColor(int fore, int back, int highlight, int disabled, int cursorFore, int cursorBack,
               int cursorHighlight) {
  Menus().colours =
      MenuColours{fore, back, highlight, disabled, cursorFore, cursorBack, cursorHighlight};
}

void MenuSet(int menu, int item, int state, const std::string& text, int& accessKey) {
  // The caller's key is cut even when menu or item is out of range. "File" with key 9 gives 4, and
  // an empty text gives 0, meaning no letter.
  if (accessKey > static_cast<int>(text.size())) accessKey = static_cast<int>(text.size());
  if (!ItemInRange(item) || !MenuInRange(menu)) return;
  int kind = KanjiCheck(text, accessKey);
  if (kind == 1 || kind == 2) accessKey = 0;
  MenuState& s = Menus();
  if (item == 0) {
    // A refused state leaves the record as it was, though accessKey may already have been changed.
    // Titles have no ticked state, so 2 is accepted for items only.
    if (state < -1 || state > 1) return Beep();
    MenuTitleRecord& t = s.titles[menu];
    t.text = Padded(text, 15);
    t.state = state;
    t.accessKey = accessKey;
  } else {
    if (state < -1 || state > 2) return Beep();
    MenuItemRecord& it = s.items[menu][item];
    it.text = Padded(text, 30);
    it.state = state;
    it.accessKey = accessKey;
  }
}

void MenuSetState(int menu, int item, int state) {
  if (!ItemInRange(item) || !MenuInRange(menu)) return;
  MenuState& s = Menus();
  if (item == 0) {
    // State -1 can be neither set nor left here; defining and removing is MenuSet's work. Columns
    // and rows therefore stay valid without a new MenuPreProcess, but the bar changes on screen
    // only when drawn again.
    if ((state != 0 && state != 1) || s.titles[menu].state == -1) return Beep();
    s.titles[menu].state = state;
  } else {
    if (state < 0 || state > 2 || s.items[menu][item].state == -1) return Beep();
    s.items[menu][item].state = state;
  }
}

void MenuItemToggle(int menu, int item) {
  if (!ItemInRange(item) || !MenuInRange(menu)) return;
  if (item == 0) return Beep();
  MenuItemRecord& it = Menus().items[menu][item];
  if (it.state != 1 && it.state != 2) return Beep();
  // Swaps the two values: 3 - 1 = 2 and 3 - 2 = 1. Disabled and undefined items were turned away
  // above.
  it.state = 3 - it.state;
}

void MenuPreProcess() {
  MenuState& s = Menus();
  // Each title takes its text plus a blank on either side. "File" at col 2 covers columns 2-7 with
  // its text in 3-6, its pull-down starts at column 1, and the next title starts at 8.
  int col = 2;
  s.columnMap.fill(0);
  for (int m = 1; m <= kMenuCount; ++m) {
    MenuTitleRecord& t = s.titles[m];
    std::string text = TitleText(m);
    auto& items = s.items[m];
    // Display lines left over from an earlier layout must not name items.
    for (int k = 0; k <= kMenuItemCount; ++k) items[k].index = 0;
    // A title with blank text becomes undefined, and MenuSetState cannot bring it back; it needs a
    // new MenuSet.
    if (t.state < 0 || text.empty()) {
      t.rColItem = t.lColItem = t.rColTitle = t.lColTitle = t.itemLength = 0;
      t.state = -1;
      continue;
    }
    int len = static_cast<int>(text.size());
    t.lColTitle = col;
    t.rColTitle = col + len + 1;
    t.lColItem = col - 1;
    // Checked before the map is filled, because columnMap is indexed by screen columns 1-80.
    if (t.rColTitle > 80) {
      platform::Console& con = platform::console();
      con.Beep();
      con.Cls();
      con.Print(platform::Sjis("メニューバーが画面からはみでてしまいます！"), true);
      platform::dos().End(1);
    }
    for (int c = col; c <= t.rColTitle; ++c) s.columnMap[c - 1] = static_cast<int16_t>(m);
    col += len + 2;
    t.itemLength = 0;
    int row = 3;
    for (int i = 1; i <= kMenuItemCount; ++i) {
      // Display line row - 2 never runs ahead of i, so writing index here cannot pass the table's
      // end. With items 1 and 3 defined and 2 not, they get rows 3 and 4, items[1].index is 1 and
      // items[2].index is 3; a press on row 4 thus finds item 3.
      items[row - 2].index = 0;
      if (items[i].state < 0) continue;
      items[row - 2].index = i;
      items[i].row = row;
      ++row;
      t.itemLength = std::max(t.itemLength, static_cast<int>(ItemText(m, i).size()));
    }
    // No item took a row, so the title is disabled and Down will not open it.
    if (row == 3) {
      t.state = 0;
    } else {
      // Item texts under 15 bytes share one area width of 18 columns; longer ones get text plus 4.
      t.rColItem = t.itemLength < 15 ? t.lColItem + 17 : t.lColItem + t.itemLength + 3;
      // Column 78 is the limit because the shadow needs two more. An area from 60 to 83 moves left
      // by 5, to 55-78.
      if (t.rColItem > 78) {
        int shift = t.rColItem - 78;
        t.rColItem -= shift;
        t.lColItem -= shift;
      }
    }
    // row is now the bottom frame's row, and the shadow lies one below it.
    t.lowestRow = row + 1;
  }
}

void MenuShow() {
  MenuState& s = Menus();
  platform::Console& con = platform::console();
  MouseHide();
  SetColor(s.colours.fore, s.colours.back);
  con.Locate(1, 1);
  con.Print(std::string(80, ' '));
  for (int m = 1; m <= kMenuCount; ++m) {
    const MenuTitleRecord& t = s.titles[m];
    // Needs the columns from MenuPreProcess; undefined titles have none and are skipped.
    if (t.state != 0 && t.state != 1) continue;
    SetColor(t.state == 0 ? s.colours.disabled : s.colours.fore, s.colours.back);
    con.Locate(1, t.lColTitle + 1);
    con.Print(TitleText(m));
  }
  MouseShow();
}

int ColumnMenuMap(int col) {
  if (col < 1 || col > 80) return 0;
  // Columns that belong to no title hold 0, since the layout clears the map first.
  return Menus().columnMap[col - 1];
}

const MenuTitleRecord& MenuTitle(int menu) {
  // Out-of-range numbers are pulled to the nearest record, so 50 reads menu 10. The reference is
  // to the live table and shows later changes.
  return Menus().titles[std::clamp(menu, 0, kMenuCount)];
}

const MenuItemRecord& MenuItem(int menu, int item) {
  return Menus().items[std::clamp(menu, 0, kMenuCount)][std::clamp(item, 0, kMenuItemCount)];
}

}  // namespace toolkit
