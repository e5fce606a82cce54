// The menu module's part of the toolkit record (tables, colours, column map,
// shortcut table, loop flags, the open pull-down; the converter control's
// record) and the looks the menu loop draws. Internal to the menu sources and
// the record.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "toolkit/menu/menu.h"

namespace toolkit::menu_detail {

// The screen under an open pull-down: the box area and the two shadow strips,
// with the corners they were taken at.
struct PulldownRecord {
  bool open = false;
  bool held = false;     // a saved background is held
  bool shadows = false;  // the two strips were saved too
  int boxCol = 0, stripRow = 0, bottomCol = 0, rightCol = 0;
  std::string box, bottom, right;
};

struct MenuState {
  std::array<MenuTitleRecord, kMenuCount + 1> titles;
  std::array<std::array<MenuItemRecord, kMenuItemCount + 1>, kMenuCount + 1> items;
  MenuColours colours;
  std::array<int16_t, 80> columnMap{};  // entry c - 1 for column c
  std::string shortcuts = std::string(100, '\0');
  bool menuOn = true;
  bool grphArmed = true;
  int pendingMenu = 0, pendingItem = 0;
  int lastMenu = 0, lastItem = 0;
  bool mouseMode = false;  // of the running MenuDo; the current title's look
  PulldownRecord pulldown;
};

// The bound toolkit's menu record.
MenuState& Menus();

// The converter control's record: the converter found at the first command of
// a run, its MS-KANJI entry, and the two saved on/off slots.
enum class FepKind { kNone, kMsKanji, kAtok };
constexpr int kFepOn = 1, kFepOff = -1;

struct FepState {
  bool detected = false;
  FepKind kind = FepKind::kNone;
  uint16_t entryOffset = 0, entrySegment = 0;
  int slot[2] = {kFepOff, kFepOff};
};

// Text without trailing blanks.
std::string TitleText(int menu);
std::string ItemText(int menu, int item);
bool IsSeparator(int menu, int item);

// Looks of the menu loop. Undefined titles and items, menu 0 and separators
// are never drawn.
void DrawTitle(int menu, bool current);
void DrawItem(int menu, int item, bool current);
void MarkAccessKeys();
void UnmarkAccessKeys();

}  // namespace toolkit::menu_detail
