/*
 * Sets up the screen, toolkit and document, then runs the main loop on one DocumentState that
 * lives as long as the program. The order in StartUp matters: the document's presence is checked
 * before it is indexed, and the start position is chosen after indexing because it compares its
 * target with the line count.
 */
#include "VELKD/velkd.h"

#include "VELKD/display.h"
#include "VELKD/document_state.h"
#include "VELKD/index.h"
#include "VELKD/main_loop.h"
#include "VELKD/menus.h"
#include "VELKD/start_position.h"
#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/menu/menu.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/toolkit.h"
#include "toolkit/window/window.h"

namespace velkd {

namespace {

// Without its document the program tells so and hands over to the main
// program.
void RequireDocument(const DocumentState& d) {
  platform::Dos& dos = platform::dos();
  // Dir gives back the name it finds, so equality means that the document exists.
  if (dos.Dir(d.DocumentName) == d.DocumentName) return;
  toolkit::Alert(1, d.DocumentName + platform::Sjis("ファイル||がありません"), 10, 20, 14, 40, "",
                 "", "");
  dos.Chain("VELK.EXE");
}

void StartUp(DocumentState& d) {
  platform::Console& con = platform::console();
  con.Setup();
  con.GraphicsScreen(3, 0);
  con.Color(7, 0);
  con.Cls();
  toolkit::MenuInit();
  toolkit::WindowInit();
  toolkit::MouseShow();
  toolkit::FepSwitch("OFF");  // the converter stays off for the whole run
  con.GraphicsBox(1, 1, 639, 399, 3, true);
  DefineMenus();
  d.ReturnProgram = platform::dos().HandOver().ReturnProgram;
  RequireDocument(d);
  con.Locate(2, 1);
  con.Color(6, 0);
  con.Print("file: " + d.DocumentName);
  con.Color(7, 0);
  DrawFrame();
  IndexDocument(d, d.DocumentName);
  d.CursorTextRow = 1;
  d.LinesPerPage = 55;
  toolkit::MenuShow();
  DrawScrollIndicator();
  ShowStartPosition(d);
  RedrawText(d);
  d.ContentsColumn = kDefaultContentsColumn;
}

}  // namespace

void Program() {
  toolkit::Toolkit tk;
  // Bound before StartUp, whose menu, window and mouse calls use the toolkit.
  toolkit::ToolkitScope bindToolkit(tk);
  DocumentState d;
  StartUp(d);
  // The loop has no exit of its own; leaving the program happens inside a pass, as when quitting
  // chains to another program.
  for (;;) MainLoopPass(d);
}

}  // namespace velkd
