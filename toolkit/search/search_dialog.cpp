// The "検索" dialog, in the look of the viewer's line-input dialog.
#include "platform/text/sjis.h"
#include "toolkit/search/search.h"
#include "toolkit/window/window.h"

namespace toolkit {

std::optional<std::string> AskSearchText(const std::string& last) {
  WindowOpen(1, 10, 10, 14, 70, 0, 7, 0, 7, 13, 0, 0, 0, 0, 1, platform::Sjis("検索"));
  WindowLocate(2, 2);
  WindowPrint(kPrintCut, platform::Sjis("検索する文字列"));
  EditFieldOpen(1, last, 2, 17, 0, 5, 40, kSearchTextBytes);
  ButtonOpen(1, 1, platform::Sjis("確認"), 4, 25, 0, 0, kPushButton);
  int edit_focus = 1, button_focus = 0;
  auto to_edit = [&] { edit_focus = 1, button_focus = 0; };
  auto to_button = [&] { edit_focus = 0, button_focus = 1; };
  std::optional<std::string> typed;
  for (bool done = false; !done;) {
    WindowDo(button_focus, edit_focus);
    switch (WindowEvent(0)) {
      case kEventButton: typed = EditFieldGet(1), done = true; break;
      case kEventEditField: to_edit(); break;
      case kEventEnter:
        // Enter in the field searches at once: the button is there for the mouse.
        typed = EditFieldGet(1), done = true;
        break;
      case kEventTab: edit_focus ? to_button() : to_edit(); break;
      case kEventEscape: done = true; break;
      case kEventUp:
        if (button_focus) to_edit();
        break;
      case kEventDown:
        if (edit_focus) to_button();
        break;
      default: break;
    }
  }
  WindowClose(1);
  return typed;
}

}  // namespace toolkit
