// The main loop: keys, menu choices, clicks on text rows (a second click on
// the same row acts as Enter) and presses on the scroll indicator.
#pragma once
#include <string>

#include "VELKD/document_state.h"

namespace velkd {

// One pass: polls the keyboard, the menu and the mouse, and runs what they
// ask for. Nothing to do returns at once.
void MainLoopPass(DocumentState& d);
// Runs the command of a key string or of "menu".
void Dispatch(DocumentState& d, const std::string& ev);

}  // namespace velkd
