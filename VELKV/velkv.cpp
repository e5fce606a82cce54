/*
 * Sets up the screen, menus and mouse, settles which file to show, draws its first page and then
 * serves one key at a time. The loop shows the cursor row's line number, waits for a key, clears
 * old search marks and sends the key either to the menu commands or to the key handler. The
 * handlers share the one ViewerState, and those here that change what is on screen redraw it
 * before they return. Other programs of the suite are reached by chaining, with names passed
 * through the hand-over record.
 */
#include "VELKV/velkv.h"

#include <string>

#include "VELKV/copy.h"
#include "VELKV/environment.h"
#include "VELKV/file_chooser.h"
#include "VELKV/jumps.h"
#include "VELKV/page.h"
#include "VELKV/print.h"
#include "VELKV/range.h"
#include "VELKV/search.h"
#include "VELKV/text_store.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"
#include "toolkit/menu/menu.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/toolkit.h"
#include "toolkit/window/window.h"

namespace velkv {

namespace {

platform::Console& Con() { return platform::console(); }
platform::Dos& Dos() { return platform::dos(); }

struct MenuEntry {
  int menu, item;
  const char* text;
};

// Item 0 is the title on the bar; there is no menu 2.
constexpr MenuEntry kMenus[] = {
    {1, 0, "F ﾌｧｲﾙ "},         {1, 1, "F: テキストファイルを開く"},
    {1, 2, "Q: 終 了"},        {3, 0, "S ﾊﾝｲ"},
    {3, 1, "S: 範囲設定"},     {3, 2, "C: COPY"},
    {4, 0, "Y ｼﾞｬﾝﾌﾟ"},        {4, 1, "A: 先頭行"},
    {4, 2, "S: 最終行"},       {4, 3, "D: 入力行"},
    {4, 4, "F: ジャンプ前"},   {5, 0, "C ｺﾋﾟｰ"},
    {5, 1, "C: 現ﾌｧｲﾙのcopy"}, {6, 0, "P ﾌﾟﾘﾝﾄ"},
    {6, 1, "P: 印刷"},         {6, 2, "W: 袋とじ印刷"},
    {7, 0, "M ﾏﾆｭｱﾙ"},         {7, 1, "M: マニュアル"},
    {8, 0, "A ｿﾉﾀ"},           {8, 1, "A: カレンダー"},
};

void DefineMenus() {
  for (const MenuEntry& e : kMenus) {
    int access = 1;
    toolkit::MenuSet(e.menu, e.item, 1, platform::Sjis(e.text), access);
  }
}

// The desktop behind the text: magenta, with the blue band behind row 2.
void PaintDesktop() {
  Con().GraphicsBox(1, 1, 639, 399, 3, true);
  Con().GraphicsBox(1, 16, 639, 32, 1, true);
}

// The dialog puts its choice into v.FileName itself, so the old name is saved first and put back
// when the result is blank.
void OpenAnotherFile(ViewerState& v) {
  const std::string shown = v.FileName;
  FileOpenDialog(v);
  if (platform::RTrim(v.FileName).empty()) {  // cancelled: the file shown stays
    v.FileName = shown;
    return;
  }
  // The channel is freed only once a new name is certain: after a cancelled dialog the lines of
  // the file shown are still read through it.
  Dos().Close(kFileChannel);
  LoadTextFile(v);
  toolkit::MenuShow();
  DrawStatusLines(v);
  DrawPage(v);
  CursorOntoLine(v);
}

// When the directory lookup does not give VELK.EXE, this returns with files still open, and the
// key loop simply goes on.
void Leave() {
  if (Dos().Dir("velk.exe") != "VELK.EXE") return;
  Dos().CloseAll();
  Dos().Chain("velk.exe");
}

void ShowManual() {
  Dos().HandOver().ReturnProgram = "VELKV.EXE";
  Dos().Chain("VELKD.EXE");
}

void RunCalendar(ViewerState& v) {
  Dos().Shell(v.CalendarCommand);
  toolkit::MenuShow();
  PaintDesktop();
  DrawStatusLines(v);
  DrawPage(v);
}

// A pair without a branch does nothing; menu 7 opens the manual whatever the item.
void RunMenuCommand(ViewerState& v, int menu, int item) {
  if (menu == 1 && item == 1) OpenAnotherFile(v);
  if (menu == 1 && item == 2) Leave();
  if (menu == 3 && item == 1) RangeStartStop(v);
  if (menu == 3 && item == 2) WriteRangeFile(v);
  if (menu == 4 && item == 1) JumpFirstLine(v);
  if (menu == 4 && item == 2) JumpLastLine(v);
  if (menu == 4 && item == 3) JumpInputLine(v);
  if (menu == 4 && item == 4) JumpBack(v);
  if (menu == 5 && item == 1) CopyCurrentFile(v);
  if (menu == 6 && item == 1) ViewerPrintDialog(v, 0);
  if (menu == 6 && item == 2) ViewerPrintDialog(v, 1);
  if (menu == 7) ShowManual();
  if (menu == 8 && item == 1) RunCalendar(v);
  // The file chooser, the range, the jumps, the copy and printing join here.
}

// The search keys: Ctrl+F, Ctrl+G, Ctrl+R.
const std::string kCtrlF = "\x06", kCtrlG = "\x07", kCtrlR = "\x12";

void RunKey(ViewerState& v, const std::string& key) {
  if (key == platform::keys::kEsc) {
    if (v.Range.RangeActive) {
      // Only the mode is switched off; the stored start and end stay. With no range active, Esc
      // has no effect.
      v.Range.RangeActive = 0;
      DrawPage(v);
    }
    return;
  }
  if (key == kCtrlF) SearchCommand(v, SearchKey::kAsk);
  if (key == kCtrlG) SearchCommand(v, SearchKey::kNext);
  if (key == kCtrlR) SearchCommand(v, SearchKey::kPrevious);
  // A notch of the wheel: three lines, as three Up or Down keys.
  if (key == platform::keys::kWheelUp || key == platform::keys::kWheelDown) {
    for (int i = 0; i < 3; ++i) CursorKey(v, key == platform::keys::kWheelUp ? 'H' : 'P');
    return;
  }
  // Extended keys are two bytes, a NUL and a code, such as NUL 'H' for Up; only the code is passed
  // on.
  if (key.size() == 2 && key[0] == '\0') CursorKey(v, key[1]);
}

}  // namespace

void Program() {
  ViewerState v;
  Run(v);
}

void Run(ViewerState& v) {
  toolkit::Toolkit tk;
  toolkit::ToolkitScope bindToolkit(tk);
  platform::System& m = platform::bound_system();
  platform::Console& con = m.console();
  con.Setup(88, 3);
  con.GraphicsScreen(3, 0);
  toolkit::MenuInit();
  toolkit::WindowInit();
  con.Color(7, 0);
  con.Cls();
  PaintDesktop();
  toolkit::FepSwitch("OFF");
  DefineMenus();
  toolkit::MenuColor(14, 12, 12, 8, 2, 3, 12);
  toolkit::MenuPreProcess();
  toolkit::MouseShow();

  // A handed-over name counts only if that file exists. Otherwise a name already in the caller's
  // record is used, and the chooser comes up again and again only while that is blank.
  std::string name = platform::RTrim(Dos().HandOver().HandOverViewFile);
  if (!name.empty() && toolkit::FileExists(name))
    v.FileName = name;
  else
    while (platform::RTrim(v.FileName).empty()) FileOpenDialog(v);
  toolkit::MenuShow();
  LoadTextFile(v);
  DrawStatusLines(v);
  DrawPage(v);
  ReadEnvironment(v);
  v.CursorRow = 4, v.CursorCol = 1;
  con.Locate(4, 1);

  for (;;) {
    con.Color(0, 6);
    con.Locate(2, 55);
    // Page rows 1..21 sit on screen rows 4..24, so screen row 24 gives Row(21).
    con.PrintUsing("####", v.Row(v.CursorRow - 3).RowLine);
    con.Color(7, 0);
    con.Locate(v.CursorRow, v.CursorCol);
    con.SetCursorVisible(true);
    con.SetCursorShape(0, 15);
    std::string key;
    while (key.empty()) key = toolkit::MenuInkey();
    // Cleared before the key is acted on, so that marks set by a new search last until the
    // following key.
    ClearSearchMarks(v);
    if (key == toolkit::kMenuKey) {
      int menu = toolkit::MenuCheck(0);
      int item = toolkit::MenuCheck(1);
      RunMenuCommand(v, menu, item);
    } else {
      RunKey(v, key);
    }
  }
}

}  // namespace velkv
