// The file chooser "file": the current directory's entries with sizes and
// dates, walking into directories and up, changing the drive, and choosing
// the file to show.
#pragma once
#include "VELKV/viewer_state.h"

namespace velkv {

// Sets v.FileName to the chosen file's full DOS path, or to "" when the user
// cancels. The drive and directory that were current when it opened are
// current again when it closes. An unexpected error ends it at once and
// leaves v.FileName as it was.
void FileOpenDialog(ViewerState& v);

}  // namespace velkv
