// The screen constants, the frame character set and the colour pairs.
#include "toolkit/general/look/look.h"

#include "platform/dos/console.h"
#include "platform/dos/system.h"
#include "toolkit/binding/binding.h"
#include "toolkit/general/look/look_state.h"

namespace toolkit {

namespace {

// Aborts when no toolkit is bound, so everything here needs a live ToolkitScope.
general_detail::GeneralState& State() { return BoundPart<general_detail::GeneralState>(); }

}  // namespace

ScreenInfoRecord& ScreenInfo() { return State().screenInfo; }

void GeneralInit() {
  // Both parts are overwritten whole, so a changed shadowColour goes back to 16.
  State().screenInfo = general_detail::kScreenInfo;
  State().boxCharSet = general_detail::kBoxChars;
}

// A fore of 8 or more wins over back: (12, 3) gives Color(0, 4), while (7, 3) gives Color(0, 3)
// and drops the 7.
void SetColor(int fore, int back) {
  platform::Console& con = platform::console();
  if (fore >= 8)
    con.Color(0, fore % 8);
  else if (back != 0)
    con.Color(0, back);
  else
    con.Color(fore, 0);
}

std::string GetBoxChars(int n) {
  const std::string& chars = State().boxCharSet;
  if (n == 0) return chars;
  if (n < 1 || n > static_cast<int>(chars.size())) return "";
  return chars.substr(static_cast<size_t>(n - 1), 1);
}

}  // namespace toolkit
