/*
 * Shows a banner and a three-item menu that runs an outside tool on one data file. Program draws
 * the banner once, reads the target name and hands it to MenuLoop, which repaints the screen below
 * the banner on each pass, takes a number from 1 to 3 from ChooseItem and calls Repair or Pack for
 * the first two. The third leaves the loop, and Program then closes its files and ends. Without
 * VELK.INI the menu is not reached.
 */
#include "VELKUTI/velkuti.h"

#include <cstdint>
#include <string>

#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"

namespace velkuti {
namespace {

using platform::Console;
using platform::Dos;
using platform::Sjis;

// PC-9801 line-drawing characters of the banner box (Shift-JIS 86xxh).
const std::string kTopLeft = "\x86\xB1", kTopRight = "\x86\xB5", kBottomLeft = "\x86\xB9",
                  kBottomRight = "\x86\xBD", kHorizontal = "\x86\xA3", kSide = "\x86\xA5";
constexpr int kBoxInside = 64;  // bytes between the side bars
// An indent of 5 blanks, a two-byte bar, 64 bytes inside and another two-byte bar: 5 + 2 + 64 + 2
// = 73.
constexpr int kBannerBytes = 73;
const std::string kIdeographicBlank = "\x81\x40";

// Ideographic blanks for n bytes, and a plain blank for an odd byte.
std::string Blanks(int n) {
  std::string s;
  for (int i = 0; i < n / 2; ++i) s += kIdeographicBlank;
  return n % 2 ? s + ' ' : s;
}

// A text centred between the side bars of the box.
std::string BoxLine(const std::string& text) {
  int free = kBoxInside - static_cast<int>(text.size());
  // An odd rest goes to the right: the 15-byte version line leaves 49, so 24 bytes of blanks stand
  // before it and 25 after, the last one a plain blank.
  int left = free / 2;
  return kSide + Blanks(left) + text + Blanks(free - left) + kSide;
}

std::string Rule(const std::string& from, const std::string& to) {
  std::string s = from;
  // The horizontal piece is a two-byte character, so 32 of them fill the 64 bytes.
  for (int i = 0; i < kBoxInside / 2; ++i) s += kHorizontal;
  return s + to;
}

void DrawBanner(Console& con) {
  const std::string lines[6] = {
      Rule(kTopLeft, kTopRight),
      BoxLine(Sjis("ベルク君　Ver.1")),
      BoxLine(""),
      BoxLine(Sjis("データファイル管理ユーティリティ")),
      BoxLine(Sjis("(C) ベルク君 プロジェクト")),
      Rule(kBottomLeft, kBottomRight),
  };
  for (int i = 0; i < 6; ++i) {
    std::string line = std::string(5, ' ') + lines[i];
    line.resize(kBannerBytes, ' ');
    con.Locate(i + 1, 1);
    con.Print(line);
  }
}

void DrawMenu(Console& con, int selected) {
  static const char* const kItems[3] = {"ファイルの修復処理 ", "ファイルの圧縮処理", "終　了"};
  for (int i = 0; i < 3; ++i) {
    if (i + 1 == selected)
      con.Color(0, 6);
    else
      con.Color(6, 0);
    con.Locate(12 + 2 * i, 30);
    con.Print(Sjis(kItems[i]));
  }
}

// Waits for cursor up / down and CR; the selected item when CR comes.
int ChooseItem(Console& con, int selected) {
  DrawMenu(con, selected);
  for (;;) {
    std::string key = con.Inkey();
    // The limits keep selected within 1 to 3; at either end the key does nothing, with no
    // wrap-around.
    if (key == platform::keys::kDown && selected < 3) {
      DrawMenu(con, ++selected);
    } else if (key == platform::keys::kUp && selected > 1) {
      DrawMenu(con, --selected);
    } else if (key == platform::keys::kEnter) {
      return selected;
    }
  }
}

void Repair(Console& con, Dos& dos, const std::string& target) {
  int status = dos.Shell("isamrepr " + target);
  con.Print("", true);
  con.Print(Sjis("終了しました　メッセージの確認をして下さい"), true);
  // Success is reported only when the tool says so.
  if (status == 0)
    con.Print("Repair of " + target + Sjis(" completed successfully  正常終了です"), true);
  else
    con.Print("Repair of " + target + " failed (exit status " + std::to_string(status) +
                  Sjis(")  異常終了しました"),
              true);
  con.Print(Sjis("なにかキーを押して下さい"), true);
  // Holds the tool's messages on screen, since the next pass of MenuLoop clears rows 8 to 25.
  con.WaitKey();
}

void Pack(Console& con, Dos& dos, const std::string& target) {
  dos.Shell("isampack " + target);
  con.Print("", true);
  con.Print(Sjis("終了しました　メッセージの確認をして下さい"), true);
  con.Print(Sjis("なにかキーを押して下さい"), true);
  con.WaitKey();
}

void MenuLoop(Console& con, Dos& dos, const std::string& target) {
  platform::System& m = platform::bound_system();
  int selected = 1;
  for (;;) {
    // Limits Cls to the rows from 8 down, so the banner on rows 1 to 6 survives.
    con.ViewPrint(8, 25);
    con.Color(6, 0);
    con.Cls();
    con.ViewPrintOff();
    con.Color(0, 7);
    con.Locate(8, 27);
    con.Print(Sjis("対象ファイル名　") + target, true);
    m.graphics.OutlineBox(200, 144, 440, 288, 5);
    // Kept across passes, so the menu comes back on the item just run.
    selected = ChooseItem(con, selected);
    // Starts the output below the menu, whose items stand on rows 12, 14 and 16.
    con.Locate(20, 5);
    switch (selected) {
      case 1: Repair(con, dos, target); break;
      case 2: Pack(con, dos, target); break;
      default:
        con.Color(7, 0);
        con.Cls();
        return;
    }
  }
}

}  // namespace

void Program() {
  platform::System& m = platform::bound_system();
  Console& con = m.console();
  Dos& dos = m.dos();

  con.Setup(89);
  con.Color(7, 0);
  con.Cls();
  con.Color(6, 0);
  DrawBanner(con);

  if (dos.Dir("VELK.INI") == "VELK.INI") {
    dos.Open("VELK.INI", platform::FileMode::kInput, 1);
    for (int item = 1; item <= 12; ++item) dos.InputField(1);
    std::string target = dos.InputField(1);
    dos.Close(1);
    // The menu is worked with the cursor keys; the text cursor stays hidden.
    con.SetCursorVisible(false);
    MenuLoop(con, dos, target);
    con.SetCursorVisible(true);
  } else {
    con.Locate(23, 5);
    con.Print(Sjis("   ベルク君　の環境管理ファイルがありませんので中止します"));
    // The message stays until the user has read it.
    con.Locate(24, 8);
    con.Print(Sjis("なにかキーを押して下さい"));
    con.WaitKey();
  }

  // Reached from both branches, after the menu is left and after the missing-file message.
  con.Cls();
  dos.CloseAll();
  dos.End();
}

}  // namespace velkuti
