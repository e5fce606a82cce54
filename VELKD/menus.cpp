/*
 * Builds the menu bar from one table and routes a chosen menu and item number to its command.
 * DefineMenus registers the table with the toolkit; Dispatch in the main loop later reads the
 * choice and passes it to RunMenuCommand, which picks a handler by menu number. The item numbers
 * in the table and in the handlers must agree, since nothing else ties a text to its command.
 */
#include "VELKD/menus.h"

#include <string>

#include "VELKD/display.h"
#include "VELKD/index.h"
#include "VELKD/jumps.h"
#include "VELKD/print_command.h"
#include "VELKD/settings.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"
#include "toolkit/menu/menu.h"

namespace velkd {

namespace keys = platform::keys;

namespace {

struct MenuEntry {
  int menu, item;
  const char* text;
};

// Item 20 of menu 1 is shown below item 4.
constexpr MenuEntry kMenus[] = {
    {1, 0, "A ﾒﾆｭｰ"},
    {1, 1, "S 先頭行　　　　:F1"},
    {1, 2, "D 最終行　　　　:F2"},
    {1, 3, "F 行入力　　　　:F3"},
    {1, 4, "G ジャンプ前　　:F4"},
    {1, 20, "Q 終了"},
    {2, 0, "P ﾌﾟﾘﾝﾄ"},
    {2, 1, "W B4 袋とじ印刷"},
    {2, 2, "S B5 印刷"},
    {3, 0, "S 各種セット"},
    {3, 1, "A 目次行ｾｯﾃｲﾝｸﾞ位置セット"},
    {3, 2, "S 目次 呼び出しセット"},
    {3, 3, "Z ページ行数セット"},
};

enum { kFirstLine = 1, kLastLine = 2, kLineInput = 3, kJumpBack = 4, kQuit = 20 };

void RunJumpMenu(DocumentState& d, int item) {
  switch (item) {
    case kFirstLine: FirstLine(d); break;
    case kLastLine: LastLine(d); break;
    case kLineInput: LineNumberJump(d); break;
    case kJumpBack: JumpBack(d); break;
    case kQuit: QuitToCaller(d); break;
    default: break;
  }
}

void RunPrintMenu(DocumentState& d, int item) {
  if (item != 1 && item != 2) return;
  // The first indexing pass stops at about 550 display lines, so until the rest is indexed
  // LineCount can be too small and later pages would lie outside the index.
  IndexRest(d);
  RefillRows(d, d.TopLine);
  RedrawText(d);
  PrintCommand(d, item == 1);
}

void RunSettingsMenu(DocumentState& d, int item) {
  switch (item) {
    case 1: ContentsColumnDialog(d); break;
    case 2: ContentsModeAlert(d); break;
    case 3: PageLengthAlert(d); break;
    default: break;
  }
}

}  // namespace

void DefineMenus() {
  for (const MenuEntry& e : kMenus) {
    int access = 1;
    toolkit::MenuSet(e.menu, e.item, 1, platform::Sjis(e.text), access);
  }
  // The position gives the item: shortcuts[0], F1, goes to item 1. The order must match the key
  // names written in the kMenus texts.
  const std::string* shortcuts[] = {&keys::kF1, &keys::kF2, &keys::kF3, &keys::kF4};
  for (int item = 1; item <= 4; ++item) {
    std::string key = *shortcuts[item - 1];
    toolkit::ShortCutKeySet(1, item, key);
  }
  toolkit::MenuColor(14, 6, 12, 8, 3, 3, 12);
  toolkit::MenuPreProcess();
}

void RunMenuCommand(DocumentState& d, int menu, int item) {
  switch (menu) {
    case 1: RunJumpMenu(d, item); break;
    case 2: RunPrintMenu(d, item); break;
    case 3: RunSettingsMenu(d, item); break;
    default: break;
  }
}

}  // namespace velkd
