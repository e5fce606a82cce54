// Buttons and edit fields of the windows.
#pragma once

namespace toolkit {

// Erase and remove a button or edit field; handle 0: all of them.
void ButtonClose(int handle);
void EditFieldClose(int handle);

// Empty the button and edit-field tables; called by WindowInit.
void ButtonTableInit();
void EditFieldTableInit();

}  // namespace toolkit
