// The menu module of the toolkit: the menu bar and its pull-downs, the menu
// event loop and shortcut keys, and the kana-kanji converter control.
#pragma once
#include <cstdint>
#include <string>

namespace toolkit {

// The menu bar on row 1: up to 10 menus of up to 20 items, their pull-downs,
// the interactive menu loop (GRPH, access letters, cursor keys, mouse) and
// shortcut keys. A program's main loop calls MenuInkey; when it returns
// "menu", MenuCheck (0) and MenuCheck (1) give the chosen menu and item.

constexpr int kMenuCount = 10;
constexpr int kMenuItemCount = 20;

struct MenuTitleRecord {
  std::string text;                  // 15 bytes, space-padded
  int state = -1;                    // -1 not defined, 0 disabled, 1 enabled
  int lowestRow = 0;                 // the shadow row under the pull-down
  int rColItem = 0, lColItem = 0;    // right and left column of the pull-down area
  int rColTitle = 0, lColTitle = 0;  // the title's area on row 1
  int itemLength = 0;                // longest item text in bytes
  int accessKey = 1;                 // 1-based byte of the access letter; 0 none
};

struct MenuItemRecord {
  std::string text;  // 30 bytes, space-padded; "-" is a separator line
  int state = -1;    // -1 not defined, 0 disabled, 1 enabled, 2 ticked
  int index = 0;     // of display line k = this item's number: the item shown there
  int row = 0;       // screen row in the pull-down
  int accessKey = 1;
};

// The seven menu colours (toolkit colour values), as MenuColor set them.
struct MenuColours {
  int fore = 0, back = 3, highlight = 14, disabled = 3, cursorFore = 3, cursorBack = 0,
      cursorHighlight = 14;
};

// --- model and drawing -----------------------------------------------------------
// Resets the tables, the mouse (text mode), the shortcut table, the menu loop's
// flags, the colours and the cursor shape.
void MenuInit();
void MenuColor(int fore, int back, int highlight, int disabled, int cursorFore, int cursorBack,
               int cursorHighlight);
// The colours set last (other dialogs draw in the menu's colours too).
const MenuColours& MenuColourValues();
// item 0 defines the title of menu, 1-20 an item. accessKey past the text is
// cut to its length, one on a two-byte character becomes 0; both are written
// back. A bad state beeps.
void MenuSet(int menu, int item, int state, const std::string& text, int& accessKey);
void MenuSetState(int menu, int item, int state);
// Enabled <-> ticked.
void MenuItemToggle(int menu, int item);
// Lays out titles and pull-downs; ends the program when the bar is too wide.
void MenuPreProcess();
void MenuShow();
void PulldownOpen(int menu);
void PulldownClose(int menu);
// The menu whose title area covers column col (1-80) of row 1, or 0.
int ColumnMenuMap(int col);
// Read access to the tables (menu 0-10, item 0-20).
const MenuTitleRecord& MenuTitle(int menu);
const MenuItemRecord& MenuItem(int menu, int item);

// --- events ----------------------------------------------------------------------
// What MenuInkey gives when a chosen pair waits.
inline const std::string kMenuKey = "menu";
// A key string, "" for none, or kMenuKey when a chosen pair waits.
std::string MenuInkey();
// 0: take the pending pair and return its menu; 1: the item taken last;
// 2: -1 if a pair is pending; other: 0.
int MenuCheck(int action);
// Runs MenuDo on a GRPH press or a left-button press on row 1.
void MenuEvent();
// One interactive run of the menu; may leave a pending pair.
void MenuDo();
void MenuOn();
void MenuOff();

// --- shortcut keys ---------------------------------------------------------------
// Binds key (one byte or 00h + scan letter) to the item; the key is stored and
// written back as two bytes. An empty key only removes the old binding.
void ShortCutKeySet(int menu, int item, std::string& key);
void ShortCutKeyDelete(int menu, int item);
// A bound key of an enabled item makes that item's pair pending.
void ShortCutKeyEvent(const std::string& key);
// The 100-byte table: 25 entries of (menu * 256 + item, little-endian; key).
const std::string& ShortCutTable();

// Kana-kanji converter control: switching the resident converter on and off
// and keeping its on/off state in two slots, for an MS-KANJI converter (device
// "MS$KANJI") or an ATOK-type one (device "ATOKF%%%", interrupt 6Fh). Without
// a converter every command does nothing.

// "ON", "OFF", "SAVE", "LOAD" (slot 1), "SAVE2", "LOAD2" (slot 2); anything
// else does nothing. The converter is looked for at the first command of a
// run. Restoring a slot saved as off sends nothing.
void FepSwitch(const std::string& command);
// -1 if name opens for reading (it is closed again), 0 if the open fails.
int FileExists(const std::string& name);
// Forget the converter found and the saved slots: the next command looks for
// the converter again. A new run starts this way (MenuInit calls it).
void FepReset();

}  // namespace toolkit
