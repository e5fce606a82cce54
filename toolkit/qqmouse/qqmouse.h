// The QQMOUSE module: application routines both viewers link. FileCheck
// waits for a file to be there before a program goes on to it. (The printer
// routines of the module live in printer/.)
#pragma once
#include <cstdint>
#include <string>

namespace toolkit {

// result = -1 when name is in the current directory: all files are then
// closed and the screen is cleared to the loading notice. While it is
// missing an alert asks to retry (confirm) or give up (ESC, result = 0).
// A disk that is not ready is asked for until it is; any other error is
// shown and ends the program.
void FileCheck(int16_t& result, const std::string& name);

}  // namespace toolkit
