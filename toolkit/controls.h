// Buttons and edit fields of the windows, as the window table uses them.
#pragma once
#include "toolkit/button.h"
#include "toolkit/edit_field.h"

namespace toolkit {

// Erase and remove a button or edit field of the current window; handle 0:
// all of them.
void ButtonClose(int handle);
void EditFieldClose(int handle);

// Empty the button and edit-field tables (and the event values that go with
// the window status); called by WindowInit.
void ButtonTableInit();
void EditFieldTableInit();

}  // namespace toolkit
