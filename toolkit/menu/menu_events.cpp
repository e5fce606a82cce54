// The interactive menu loop and the program's entry to it, MenuInkey.
#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"
#include "toolkit/general/general.h"
#include "toolkit/menu/menu.h"
#include "toolkit/menu/menu_state.h"
#include "toolkit/mouse/mouse.h"

namespace toolkit {

using namespace menu_detail;

namespace {

constexpr int kGrph = 3;

// One run of MenuDo. Keyboard mode keeps the current entry (menu, item 0 for
// the title itself); mouse mode follows the pointer while the button is down.
struct Run {
  bool done = false;
  int menu = 0, item = 0;
  bool grphUpSeen = false, grphAlone = false;
  int mouseRow = 0, mouseCol = 0;  // where the pointer was at the last poll
};

platform::Console& Con() { return platform::console(); }
void Beep() { Con().Beep(); }
bool PulldownIsOpen() { return Menus().pulldown.open; }

int NextMenu(int m) { return m >= kMenuCount ? 1 : m + 1; }
int PreviousMenu(int m) { return m <= 1 ? kMenuCount : m - 1; }
int NextItem(int i) { return i >= kMenuItemCount ? 1 : i + 1; }
int PreviousItem(int i) { return i <= 1 ? kMenuItemCount : i - 1; }

bool Selectable(int m, int i) { return Menus().items[m][i].state >= 0 && !IsSeparator(m, i); }

bool HasSelectable(int m) {
  for (int i = 1; i <= kMenuItemCount; ++i)
    if (Selectable(m, i)) return true;
  return false;
}

// The access letter of text at key, upper case, equals the event.
bool LetterIs(const std::string& text, int key, const std::string& e) {
  if (key <= 0 || key > static_cast<int>(text.size())) return false;
  return platform::UpperAscii(text.substr(static_cast<size_t>(key - 1), 1)) == e;
}

void Finish(Run& r, int menu, int item) {
  PulldownClose(r.menu);
  Menus().pendingMenu = menu;
  Menus().pendingItem = item;
  r.done = true;
}

void DrawCurrent(const Run& r, bool current) {
  if (r.menu == 0) return;
  if (r.item == 0)
    DrawTitle(r.menu, current);
  else
    DrawItem(r.menu, r.item, current);
}

// "down": from the bar the pull-down opens with its first selectable item
// current; in it, the next selectable item. A title that is not enabled or
// has nothing to select beeps and the bar stays.
void Down(Run& r) {
  MenuState& s = Menus();
  if (r.item == 0) {
    if (s.titles[r.menu].state != 1 || !HasSelectable(r.menu)) {
      Beep();
      if (!PulldownIsOpen()) MarkAccessKeys();
      return;
    }
    UnmarkAccessKeys();
    PulldownOpen(r.menu);
    r.item = 1;
  } else {
    r.item = NextItem(r.item);
  }
  for (int k = 0; k < kMenuItemCount && !Selectable(r.menu, r.item); ++k) r.item = NextItem(r.item);
}

void Up(Run& r) {
  if (r.item == 0) return;
  r.item = PreviousItem(r.item);
  for (int k = 0; k < kMenuItemCount && !Selectable(r.menu, r.item); ++k)
    r.item = PreviousItem(r.item);
}

// "left" / "right": the neighbouring enabled title; the current one stays
// when no title is enabled. An open pull-down moves along.
void Sideways(Run& r, int (*step)(int)) {
  bool wasOpen = PulldownIsOpen();
  if (wasOpen) PulldownClose(r.menu);
  int m = r.menu;
  for (int k = 0; k < kMenuCount; ++k) {
    m = step(m);
    if (Menus().titles[m].state == 1) {
      r.menu = m;
      break;
    }
  }
  if (wasOpen) {
    r.item = 0;
    Down(r);
  }
}

void AccessLetter(Run& r, const std::string& e) {
  MenuState& s = Menus();
  if (r.item == 0) {
    int m = r.menu < 1 ? 1 : r.menu;
    auto matches = [&](int t) { return LetterIs(s.titles[t].text, s.titles[t].accessKey, e); };
    for (int k = 0; k < kMenuCount; ++k) {
      if (matches(m) && s.titles[m].state == 1) break;
      if (k < kMenuCount - 1) m = NextMenu(m);
    }
    if (matches(m) && s.titles[m].state >= 0) {
      r.menu = m;
      Down(r);
    }
    return;
  }
  auto& items = s.items[r.menu];
  auto matches = [&](int i) {
    return LetterIs(items[i].text, items[i].accessKey, e) && Selectable(r.menu, i);
  };
  int i = r.item;
  for (int k = 0; k < kMenuItemCount; ++k) {
    if (matches(i) && items[i].state > 0) break;
    if (k < kMenuItemCount - 1) i = NextItem(i);
  }
  if (!matches(i)) return;
  r.item = i;
  if (items[i].state <= 0)
    Beep();
  else
    Finish(r, r.menu, i);
}

// Left button down on row 1: the title under the pointer opens.
void BarHandler(Run& r, int col) {
  int m = ColumnMenuMap(col);
  if (Menus().titles[m].state != 1) m = 0;
  if (m == r.menu) return;
  PulldownClose(r.menu);
  r.menu = m;
  r.item = 0;
  PulldownOpen(m);
}

// Left button down below row 1: the item under the pointer becomes current.
void PulldownHandler(Run& r, int row, int col) {
  MenuState& s = Menus();
  if (!PulldownIsOpen() || r.menu == 0) return;
  const MenuTitleRecord& t = s.titles[r.menu];
  int candidate = 0;
  if (t.lColItem <= col && col <= t.rColItem && row <= t.lowestRow && row - 2 <= kMenuItemCount)
    candidate = s.items[r.menu][row - 2].index;
  if (candidate == r.item) return;
  if (r.item != 0) DrawItem(r.menu, r.item, false);
  r.item = candidate;
  if (candidate != 0)
    DrawItem(r.menu, candidate, true);
  else
    DrawTitle(r.menu, true);
}

// The left button is down at the pointer's position.
void PressHandler(Run& r) {
  if (r.mouseRow == 1)
    BarHandler(r, r.mouseCol);
  else
    PulldownHandler(r, r.mouseRow, r.mouseCol);
}

void Act(Run& r, const std::string& e) {
  MenuState& s = Menus();
  if (e == "enter") {
    if (r.item == 0) {
      if (s.titles[r.menu].state == 0) return Beep();
      return Down(r);
    }
    if (s.items[r.menu][r.item].state <= 0) return Beep();
    return Finish(r, r.menu, r.item);
  }
  if (e == "up") return Up(r);
  if (e == "down") return Down(r);
  if (e == "left") return Sideways(r, PreviousMenu);
  if (e == "right") return Sideways(r, NextMenu);
  if (e == "escape") return Finish(r, 0, 0);
  if (e == "altReleased") {
    if (!PulldownIsOpen()) return Finish(r, 0, 0);
    PulldownClose(r.menu);
    r.item = 0;
    return MarkAccessKeys();
  }
  if (e == "mouse") {
    s.mouseMode = true;
    r.item = 0;
    // From the bar, a press on any title (the current one too) opens it.
    if (!PulldownIsOpen()) {
      UnmarkAccessKeys();
      r.menu = 0;
    }
    // The press itself counts: a click may be over by the next poll.
    return PressHandler(r);
  }
  AccessLetter(r, e);
}

std::string Translate(const std::string& k) {
  namespace keys = platform::keys;
  if (k == keys::kEsc) return "escape";
  if (k == keys::kSpace) return "";
  if (k == keys::kEnter) return "enter";
  if (k == keys::kUp) return "up";
  if (k == keys::kDown) return "down";
  if (k == keys::kLeft) return "left";
  if (k == keys::kRight) return "right";
  if (k.size() == 1) return platform::UpperAscii(k);
  return k;
}

std::string WaitEvent(Run& r) {
  for (;;) {
    Con().SetCursorVisible(false);
    FepSwitch("OFF");
    std::string e;
    if (GetShiftState(kGrph)) {
      e = AltToASCII();
      if (e.empty() && r.grphUpSeen) r.grphAlone = true;
      if (!e.empty()) r.grphAlone = false;
      r.grphUpSeen = false;
    } else {
      std::string k = Con().Inkey();
      if (r.grphAlone) {
        e = "altReleased";
        r.grphAlone = false;
      } else {
        r.grphUpSeen = true;
        e = Translate(k);
      }
    }
    int left = 0, right = 0;
    MousePoll(r.mouseRow, r.mouseCol, left, right);
    if (left) e = "mouse";
    if (!e.empty()) return e;
  }
}

void ReleaseHandler(Run& r, int row) {
  MenuState& s = Menus();
  if (r.menu == 0) return Finish(r, 0, 0);
  if (r.item == 0) {
    if (row == 1) return Down(r);
    return Finish(r, 0, 0);
  }
  const MenuItemRecord& it = s.items[r.menu][r.item];
  if (it.state == 0) return Beep();
  if (IsSeparator(r.menu, r.item)) return Finish(r, 0, 0);
  Finish(r, r.menu, r.item);
}

}  // namespace

void MenuDo() {
  MenuState& s = Menus();
  if (!s.menuOn) return;
  FepSwitch("SAVE2");
  Run r;
  s.pulldown = PulldownRecord{};
  int left = 0, right = 0;
  MousePoll(r.mouseRow, r.mouseCol, left, right);
  s.mouseMode = left != 0;
  if (s.mouseMode) {
    PressHandler(r);  // the press that started the run
  } else {
    r.menu = 1;
    MarkAccessKeys();
  }
  while (!r.done) {
    if (s.mouseMode) {
      left = 0;
      MousePoll(r.mouseRow, r.mouseCol, left, right);
      if (left) {
        PressHandler(r);
      } else {
        s.mouseMode = false;
        ReleaseHandler(r, r.mouseRow);
        if (!PulldownIsOpen()) MarkAccessKeys();
      }
    } else {
      DrawCurrent(r, true);
      std::string e = WaitEvent(r);
      DrawCurrent(r, false);
      Act(r, e);
    }
  }
  s.mouseMode = false;
  UnmarkAccessKeys();
  FepSwitch("LOAD2");
}

void MenuEvent() {
  MenuState& s = Menus();
  if (GetShiftState(kGrph)) {
    if (s.grphArmed) {
      MenuDo();
      // Once per press: a press that ended inside the run arms again at
      // once, so the next press counts even if no poll saw GRPH up between.
      s.grphArmed = !GetShiftState(kGrph);
    }
  } else {
    s.grphArmed = true;
  }
  int row = 0, col = 0, left = 0, right = 0;
  MousePoll(row, col, left, right);
  if (row == 1 && left) MenuDo();
}

int MenuCheck(int action) {
  MenuState& s = Menus();
  switch (action) {
    case 0:
      s.lastMenu = s.pendingMenu, s.lastItem = s.pendingItem;
      s.pendingMenu = s.pendingItem = 0;
      return s.lastMenu;
    case 1: return s.lastItem;
    case 2: return s.pendingMenu != 0 && s.pendingItem != 0 ? -1 : 0;
    default: return 0;
  }
}

std::string MenuInkey() {
  std::string k = Con().Inkey();
  std::string result = k;
  ShortCutKeyEvent(k);
  if (MenuCheck(2)) {
    result = kMenuKey;
  } else {
    MenuEvent();
    if (MenuCheck(2)) result = kMenuKey;
  }
  return result;
}

void MenuOn() { Menus().menuOn = true; }
void MenuOff() { Menus().menuOn = false; }

}  // namespace toolkit
