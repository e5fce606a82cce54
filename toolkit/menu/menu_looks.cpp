// How titles, items and pull-downs look while the menu loop runs.
#include <algorithm>

#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "toolkit/general/general.h"
#include "toolkit/menu/menu.h"
#include "toolkit/menu/menu_state.h"
#include "toolkit/mouse/mouse.h"

namespace toolkit {

using namespace menu_detail;

namespace {

platform::Console& Con() { return platform::console(); }

void PrintAt(int row, int col, const std::string& text, int fore, int back) {
  SetColor(fore, back);
  Con().Locate(row, col);
  Con().Print(text);
}

// Frame characters from GetBoxChars go out through PrintRaw here, while titles and item texts use
// PrintAt.
void RawAt(int row, int col, const std::string& text, int fore, int back) {
  SetColor(fore, back);
  Con().Locate(row, col);
  PrintRaw(text);
}

// The access letter of text at 1-based byte key, or "" when there is none.
std::string Letter(const std::string& text, int key) {
  // A key past the stored bytes is possible: MenuSet compares it with the text as passed, before
  // cutting to 15 or 30 bytes. Such a key gives "" and no letter is drawn.
  if (key <= 0 || key > static_cast<int>(text.size())) return "";
  return text.substr(static_cast<size_t>(key - 1), 1);
}

std::string Padded(const std::string& text, int width) {
  std::string s = text.substr(0, static_cast<size_t>(width));
  s.resize(static_cast<size_t>(width), ' ');
  return s;
}

// Repaints just the access letters of enabled titles. The title's area starts with a blank, so
// byte k of the text stands at lColTitle + k: with lColTitle 2 and accessKey 1 the letter is in
// column 3.
void LetterColour(int colour) {
  MenuState& s = Menus();
  for (int m = 1; m <= kMenuCount; ++m) {
    const MenuTitleRecord& t = s.titles[m];
    std::string letter = Letter(t.text, t.accessKey);
    if (t.state != 1 || letter.empty()) continue;
    PrintAt(1, t.lColTitle + t.accessKey, letter, colour, s.colours.back);
  }
}

// Both results fill the mark column in front of the item text; the blank also wipes an old tick
// when the item is redrawn.
std::string Mark(int state) { return state == 2 ? GetBoxChars(15) : " "; }

}  // namespace

namespace menu_detail {

void DrawTitle(int menu, bool current) {
  MenuState& s = Menus();
  if (menu < 1 || menu > kMenuCount) return;
  const MenuTitleRecord& t = s.titles[menu];
  if (t.state < 0) return;
  const MenuColours& c = s.colours;
  MouseHide();
  std::string text = " " + TitleText(menu) + " ";
  std::string letter = Letter(t.text, t.accessKey);
  if (current) {
    PrintAt(1, t.lColTitle, text, c.cursorFore, c.cursorBack);
    // While the mouse drives the menu the current title shows no highlighted letter, since letters
    // are not being typed then.
    if (!letter.empty() && !s.mouseMode)
      PrintAt(1, t.lColTitle + t.accessKey, letter, c.cursorHighlight, c.cursorBack);
  } else {
    PrintAt(1, t.lColTitle, text, t.state == 1 ? c.fore : c.disabled, c.back);
    if (t.state > 0 && !letter.empty())
      PrintAt(1, t.lColTitle + t.accessKey, letter, c.highlight, c.back);
  }
  MouseShow();
}

void DrawItem(int menu, int item, bool current) {
  MenuState& s = Menus();
  if (menu < 1 || menu > kMenuCount || item < 1 || item > kMenuItemCount) return;
  const MenuTitleRecord& t = s.titles[menu];
  const MenuItemRecord& it = s.items[menu][item];
  if (it.state < 0 || IsSeparator(menu, item)) return;
  const MenuColours& c = s.colours;
  int left = t.lColItem;
  // Mark, text padded to itemLength and one blank fill the line between the frame characters, so
  // redrawing an item leaves the frame alone. The mark takes left + 1, which puts byte k of the
  // text at left + 1 + k.
  std::string text = Mark(it.state) + Padded(ItemText(menu, item), t.itemLength) + " ";
  std::string letter = Letter(it.text, it.accessKey);
  bool lettered = it.state > 0 && !letter.empty();
  MouseHide();
  if (current) {
    PrintAt(it.row, left + 1, text, c.cursorFore, c.cursorBack);
    if (lettered) PrintAt(it.row, left + 1 + it.accessKey, letter, c.cursorHighlight, c.cursorBack);
  } else {
    PrintAt(it.row, left + 1, text, it.state == 0 ? c.disabled : c.fore, c.back);
    if (lettered) PrintAt(it.row, left + 1 + it.accessKey, letter, c.highlight, c.back);
  }
  MouseShow();
}

// MenuShow draws titles without marked letters; this adds the highlight while the bar waits for a
// letter.
void MarkAccessKeys() {
  MouseHide();
  LetterColour(Menus().colours.highlight);
  MouseShow();
}

// Puts the letters back in the normal text colour, which is how MenuShow leaves enabled titles.
void UnmarkAccessKeys() {
  MouseHide();
  LetterColour(Menus().colours.fore);
  MouseShow();
}

}  // namespace menu_detail

void PulldownOpen(int menu) {
  MenuState& s = Menus();
  // BarHandler passes 0 when the pointer is over no enabled title; then nothing is saved or marked
  // open.
  if (menu < 1 || menu > kMenuCount || s.titles[menu].state != 1) return MouseShow();
  MouseHide();
  const MenuTitleRecord& t = s.titles[menu];
  const MenuColours& c = s.colours;
  PulldownRecord& p = s.pulldown;
  // A pull-down can be opened again while it is up: releasing the button on its title goes through
  // Down to here. The screen under it must not be saved a second time, or closing would restore
  // the pull-down itself. Changing to another menu needs PulldownClose first.
  if (!p.held) {
    // Remembered with the saved strips, so that closing puts back exactly what was taken.
    p.shadows = ScreenInfo().shadowColour != -1;
    p.boxCol = t.lColItem;
    p.stripRow = t.lowestRow;
    p.bottomCol = t.lColItem + 2;
    p.rightCol = t.rColItem + 1;
    // The shadow lies outside the box: two columns to its right and one row below, starting two
    // columns in. All areas are saved before anything is drawn, so where they overlap they hold
    // the same screen.
    if (p.shadows) {
      GetBackground(3, t.rColItem + 1, t.lowestRow, t.rColItem + 2, p.right);
      GetBackground(t.lowestRow, t.lColItem + 2, t.lowestRow, t.rColItem + 2, p.bottom);
    }
    // The box area from row 1, wide enough for the title drawn there too: a
    // pull-down moved left at the right edge ends before its title does.
    GetBackground(1, t.lColItem, t.lowestRow - 1, std::max(t.rColItem, t.rColTitle), p.box);
    p.held = true;
  }
  p.open = true;
  // n is the text width inside the frame; the whole box is n + 4 columns wide, from left to left +
  // n + 3.
  int n = t.itemLength == 0 ? 6 : t.itemLength;
  int left = t.lColItem;
  int r = 3;
  PrintAt(1, t.lColTitle, " " + TitleText(menu) + " ", c.cursorFore, c.cursorBack);
  // Builds a horizontal frame line: left piece a, n + 2 times b, right piece e.
  auto line = [&](int a, int b, int e) {
    std::string text = GetBoxChars(a);
    for (int k = 0; k < n + 2; ++k) text += GetBoxChars(b);
    return text + GetBoxChars(e);
  };
  RawAt(2, left, line(1, 2, 3), c.fore, c.back);
  for (int i = 1; i <= kMenuItemCount; ++i) {
    const MenuItemRecord& it = s.items[menu][i];
    // Rows come from MenuPreProcess, so the layout must have been made after the last item was
    // defined or removed.
    if (it.state < 0) continue;
    if (IsSeparator(menu, i)) {
      RawAt(it.row, left, line(10, 11, 12), c.fore, c.back);
    } else {
      // Blank the line first: text printed over half of a two-byte
      // character must not leave the other half behind.
      ClearRect(it.row, left, it.row, left + n + 3);
      RawAt(it.row, left, GetBoxChars(4) + Mark(it.state), c.fore, c.back);
      // No Locate here: the text continues at the cursor behind the mark, and the closing blank
      // and frame piece follow it. The order of these prints is what places them.
      SetColor(it.state > 0 ? c.fore : c.disabled, c.back);
      Con().Print(Padded(ItemText(menu, i), n));
      SetColor(c.fore, c.back);
      PrintRaw(" " + GetBoxChars(6));
      std::string letter = Letter(it.text, it.accessKey);
      if (it.state > 0 && !letter.empty())
        PrintAt(it.row, left + 1 + it.accessKey, letter, c.highlight, c.back);
    }
    // Ends up as the row below the last item, where the bottom frame goes.
    r = it.row + 1;
  }
  RawAt(r, left, line(7, 8, 9), c.fore, c.back);
  if (ScreenInfo().shadowColour != -1) {
    // With left 1 and n 15 the box covers columns 1-19 and the shadow 20-21. Three items on rows
    // 3-5 put the bottom frame on row 6 and the lower shadow on row 7, which is the title's
    // lowestRow.
    int right = left + n + 5;
    ClearRect(3, right - 1, r, right);
    AttrBox(3, right - 1, r, right, ScreenInfo().shadowColour);
    ClearRect(r + 1, left + 2, r + 1, right);
    AttrBox(r + 1, left + 2, r + 1, right, ScreenInfo().shadowColour);
  }
  MouseShow();
}

void PulldownClose(int /*menu*/) {
  // The screen goes back where it was taken, whatever menu the caller names.
  PulldownRecord& p = Menus().pulldown;
  // Finish and BarHandler call this without checking first, so a closed pull-down must be left
  // untouched.
  if (!p.open) return;
  MouseHide();
  if (p.held) {
    // The box was saved from row 1, so this also takes the cursor colours off the title.
    PutBackground(1, p.boxCol, p.box);
    if (p.shadows) {
      PutBackground(p.stripRow, p.bottomCol, p.bottom);
      PutBackground(3, p.rightCol, p.right);
    }
  }
  // Clearing held makes the next PulldownOpen save the screen afresh.
  p.held = false;
  p.box.clear(), p.bottom.clear(), p.right.clear();
  MouseShow();
  p.open = false;
}

}  // namespace toolkit
