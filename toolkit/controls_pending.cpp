// Stand-ins until buttons and edit fields exist: there is nothing to close.
#include "toolkit/controls.h"

namespace toolkit {

void ButtonClose(int /*handle*/) {}
void EditFieldClose(int /*handle*/) {}
void ButtonTableInit() {}
void EditFieldTableInit() {}

}  // namespace toolkit
