// Shortcut keys: a 100-byte table of 25 entries (value menu * 256 + item,
// little-endian, then the key as two bytes), filled from the front.
#include "toolkit/menu/menu.h"
#include "toolkit/menu/menu_state.h"

namespace toolkit {

using namespace menu_detail;

namespace {

// Binds keys to menu items in a packed table and turns a matching key into the pending menu
// choice. Setting a key first deletes the item's old entry, then puts the new one at the front, so
// a search meets the newest binding of a key first. Deleting closes the gap and fills the end with
// zeros; used entries therefore stay together and a search may stop at the first empty one.
constexpr int kEntries = 25;
constexpr size_t kEntrySize = 4;

int ValueAt(const std::string& table, int entry) {
  size_t p = static_cast<size_t>(entry) * kEntrySize;
  return static_cast<unsigned char>(table[p]) | static_cast<unsigned char>(table[p + 1]) << 8;
}

std::string KeyAt(const std::string& table, int entry) {
  return table.substr(static_cast<size_t>(entry) * kEntrySize + 2, 2);
}

// One byte gets a 00h after it; two bytes stay; anything else is no key.
std::string Normalised(const std::string& key) {
  if (key.size() == 1) return key + std::string(1, '\0');
  if (key.size() == 2) return key;
  return "";
}

}  // namespace

void ShortCutKeyEvent(const std::string& key) {
  MenuState& s = Menus();
  if (!s.menuOn) return;
  std::string k = Normalised(key);
  if (k.empty()) return;
  const std::string none(2, '\0');
  for (int e = 0; e < kEntries; ++e) {
    std::string bound = KeyAt(s.shortcuts, e);
    if (bound == k) {
      int value = ValueAt(s.shortcuts, e);
      // Menu 2, item 3 is stored as 515: 515 / 256 = 2, 515 % 256 = 3. The setter stores numbers
      // without a range check, so the check has to come before the items lookup.
      int menu = value / 256, item = value % 256;
      if (menu >= 1 && menu <= kMenuCount && item >= 1 && item <= kMenuItemCount &&
          s.items[menu][item].state > 0) {
        s.pendingMenu = menu;
        s.pendingItem = item;
      }
      // The first match decides even when its item is disabled; an older binding of the same key
      // further back is not tried.
      return;
    }
    if (bound == none) return;
  }
}

void ShortCutKeyDelete(int menu, int item) {
  std::string& table = Menus().shortcuts;
  int wanted = (menu * 256 + item) & 0xFFFF;
  for (int e = 0; e < kEntries; ++e) {
    int value = ValueAt(table, e);
    if (value == wanted) {
      table.erase(static_cast<size_t>(e) * kEntrySize, kEntrySize);
      table.append(kEntrySize, '\0');
      return;
    }
    if (value == 0) return;
  }
}

void ShortCutKeySet(int menu, int item, std::string& key) {
  // The caller's string changes too: "A" comes back with a zero byte added, and a key of a wrong
  // length comes back empty and only removes the binding.
  key = Normalised(key);
  ShortCutKeyDelete(menu, item);
  if (key.empty()) return;
  std::string& table = Menus().shortcuts;
  int value = (menu * 256 + item) & 0xFFFF;
  std::string entry;
  entry += static_cast<char>(value & 0xFF);
  entry += static_cast<char>(value >> 8);
  entry += key;
  // In a full table the entry at the end drops out, which keeps the size at 100 bytes.
  table = (entry + table).substr(0, kEntries * kEntrySize);
}

const std::string& ShortCutTable() { return Menus().shortcuts; }

}  // namespace toolkit
