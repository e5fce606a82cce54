/*
 * Lets the user change how contents numbers are read and how long a page is, writing the answers
 * straight into the DocumentState. The column dialog runs its own event loop until a usable
 * number, Escape or space ends it, while the other choices are single alerts whose button number
 * selects the value. The three settings dialogs put the normal colours back before they return.
 */
#include "VELKD/settings.h"

#include <string>

#include "VELKD/number.h"
#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"

namespace velkd {

namespace {

using platform::Sjis;

void Normal() { platform::console().Color(7, 0); }

}  // namespace

void ContentsColumnDialog(DocumentState& d) {
  toolkit::WindowOpen(1, 8, 10, 13, 60, 0, 7, 0, 7, 5, 0, 0, 0, 0, 1, Sjis("目次行ｾｯﾃｲﾝｸﾞ"));
  toolkit::WindowLocate(2, 2);
  toolkit::WindowPrint(toolkit::kPrintCut, Sjis("目次行セッテイング位置を読み取る桁番号を入力"));
  toolkit::WindowLocate(4, 2);
  toolkit::WindowPrint(toolkit::kPrintCut, Sjis("目次行セッテイング位置は　　　桁より読む"));
  toolkit::EditFieldOpen(1, " " + std::to_string(d.ContentsColumn), 4, 27, 0, 5, 3, 4);
  for (bool done = false; !done;) {
    toolkit::WindowDo(0, 1);
    switch (toolkit::WindowEvent(0)) {
      case toolkit::kEventEnter: {
        int32_t n = ReadLineNumber(toolkit::EditFieldGet(1));
        // A number outside the limits leaves done false, so the loop waits for the next event with
        // the window still open and the old column unchanged.
        if (n >= kMinContentsColumn && n <= kMaxContentsColumn) {
          d.ContentsColumn = static_cast<int16_t>(n);
          done = true;
        }
        break;
      }
      case toolkit::kEventEscape:
      case toolkit::kEventSpace:
        d.ContentsColumn = kDefaultContentsColumn;
        done = true;
        break;
      case toolkit::kEventMenu:
        toolkit::MenuCheck(0);  // a menu choice made meanwhile is dropped
        break;
      default: break;
    }
  }
  toolkit::WindowClose(1);
  Normal();
}

void ContentsModeAlert(DocumentState& d) {
  int r = toolkit::Alert(
      1, Sjis("   目次呼び出し　　||　　　　行 Ｎｏで呼び出し　||　　　　ページ Ｎｏで呼び出し"),
      10, 20, 18, 55, Sjis("行 Ｎｏ"), Sjis("ページ Ｎｏ"), "");
  // Button 1 selects line numbers (0) and button 2 page numbers (-1); with another result the mode
  // stays as it was.
  if (r == 1) d.ContentsMode = 0;
  if (r == 2) d.ContentsMode = -1;
  Normal();
}

void PageLengthAlert(DocumentState& d) {
  int r = toolkit::Alert(1,
                         Sjis("    １ページ５５行　|　　  上下の余白必要なし ||"
                              "     １ページ６６行 |　  　上下の余白が必要"),
                         10, 20, 16, 50, Sjis("５５"), Sjis("６６"), "");
  // Print ranges are computed from this length, and only 55 gets page numbers and form feeds.
  if (r == 1) d.LinesPerPage = 55;
  if (r == 2) d.LinesPerPage = 66;
  Normal();
}

void ShowBanner() {
  toolkit::Alert(1, Sjis("　　　　　　RILO.EXE　Ver.2         ||        (C) ベルク君 プロジェクト"),
                 10, 10, 15, 50, "", "", "");
}

}  // namespace velkd
