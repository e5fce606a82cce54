#include "platform/text/keys.h"
#include "tests/toolkit_menu/menu_fixture.h"

namespace menutest {
namespace {

using namespace toolkit;

std::string Entry(int menu, int item, const std::string& key) {
  std::string e;
  e += static_cast<char>(item);
  e += static_cast<char>(menu);
  return e + key;
}

TEST_F(MenuTest, ShortcutsChooseEnabledItemsOnly) {
  StandardMenus();
  std::string a = "a", s = "s", f1 = platform::keys::kF1, bad = "abc";
  ShortCutKeySet(3, 1, a);
  ShortCutKeySet(1, 3, s);  // Save is disabled
  ShortCutKeySet(2, 2, f1);
  ShortCutKeySet(2, 3, bad);
  EXPECT_EQ(a, std::string("a\0", 2));
  EXPECT_EQ(f1, platform::keys::kF1);
  EXPECT_EQ(bad, "");
  hl.Key("a").Key("s").Key(platform::keys::kF1).Key("A");
  EXPECT_EQ(RunMainLoop(), (std::vector<std::string>{"menu 3,1", "s", "menu 2,2", "A"}));
}

TEST_F(MenuTest, MenuCheckHandsOverThePendingPairOnce) {
  StandardMenus();
  std::string a = "a";
  ShortCutKeySet(3, 1, a);
  EXPECT_EQ(MenuCheck(2), 0);
  ShortCutKeyEvent("a");
  EXPECT_EQ(MenuCheck(2), -1);
  EXPECT_EQ(MenuCheck(1), 0);  // nothing taken yet
  EXPECT_EQ(MenuCheck(0), 3);
  EXPECT_EQ(MenuCheck(2), 0);
  EXPECT_EQ(MenuCheck(1), 1);
  EXPECT_EQ(MenuCheck(0), 0);  // nothing pending: last becomes (0, 0)
  EXPECT_EQ(MenuCheck(1), 0);
  EXPECT_EQ(MenuCheck(7), 0);
}

TEST_F(MenuTest, ShortcutTableIsFilledFromTheFront) {
  EXPECT_EQ(ShortCutTable(), std::string(100, '\0'));
  for (int n = 1; n <= 26; ++n) {
    std::string key(1, static_cast<char>('a' + n - 1));
    ShortCutKeySet(1 + n / 20, 1 + n % 20, key);
  }
  const std::string& t = ShortCutTable();
  ASSERT_EQ(t.size(), 100u);
  // Newest first; the first binding (item 1,2 "a") fell off the end.
  EXPECT_EQ(t.substr(0, 4), Entry(2, 7, std::string("z\0", 2)));
  EXPECT_EQ(t.substr(96, 4), Entry(1, 3, std::string("b\0", 2)));
  EXPECT_EQ(t.find(Entry(1, 2, std::string("a\0", 2))), std::string::npos);

  // Binding an item again replaces its key.
  std::string key = "Q";
  ShortCutKeySet(1, 3, key);
  EXPECT_EQ(t.substr(0, 4), Entry(1, 3, std::string("Q\0", 2)));
  EXPECT_EQ(t.find(Entry(1, 3, std::string("b\0", 2))), std::string::npos);

  // Deleting closes the gap and leaves an empty entry at the end.
  ShortCutKeyDelete(2, 7);
  EXPECT_EQ(t.substr(4, 4), Entry(2, 6, std::string("y\0", 2)));
  EXPECT_EQ(t.substr(96, 4), std::string(4, '\0'));
  std::string none;
  ShortCutKeySet(1, 3, none);  // an empty key only removes
  EXPECT_EQ(t.substr(0, 4), Entry(2, 6, std::string("y\0", 2)));
  EXPECT_EQ(t.substr(88, 4), Entry(1, 4, std::string("c\0", 2)));
  EXPECT_EQ(t.substr(92, 8), std::string(8, '\0'));
}

}  // namespace
}  // namespace menutest
