// Kana-kanji converter control: switching the resident converter on and off
// and keeping its on/off state in two slots, for an MS-KANJI converter (device
// "MS$KANJI") or an ATOK-type one (device "ATOKF%%%", interrupt 6Fh). Without
// a converter every command does nothing.
#pragma once
#include <string>

namespace toolkit {

// "ON", "OFF", "SAVE", "LOAD" (slot 1), "SAVE2", "LOAD2" (slot 2); anything
// else does nothing. The converter is looked for at the first command of a
// run. Restoring a slot saved as off sends nothing.
void FepSwitch(const std::string& command);
// -1 if name opens for reading (it is closed again), 0 if the open fails.
int FileExists(const std::string& name);
// Forget the converter found and the saved slots: the next command looks for
// the converter again. A new run starts this way (MenuInit calls it).
void FepReset();

}  // namespace toolkit
