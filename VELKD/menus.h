// VELKD's three menus, their shortcut keys F1-F4, and what each item does.
#pragma once
#include "VELKD/document_state.h"

namespace velkd {

// Defines the menus, binds F1-F4 to items 1-4 of menu 1, sets the menu
// colours and lays the bar out.
void DefineMenus();
// Runs the command of menu item (menu, item); others do nothing.
void RunMenuCommand(DocumentState& d, int menu, int item);
// "Q 終了": starts ReturnProgram (VELK.EXE when it is empty) once it is there;
// when the user gives up waiting for it, the view goes back to the first page
// and the program goes on.
void QuitToCaller(DocumentState& d);

}  // namespace velkd
