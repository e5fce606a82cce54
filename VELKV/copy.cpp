#include "VELKV/copy.h"

#include <string>

#include "VELKV/dos_path.h"
#include "VELKV/jumps.h"
#include "VELKV/page.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/menu/menu.h"
#include "toolkit/window/window.h"

namespace velkv {

namespace {

// Where the command interpreter's messages begin: row 3 holds no text.
constexpr int kMessageRow = 3;

void DropTrailingBackslash(std::string& dir) {
  if (EndsWithBackslash(dir)) dir.pop_back();
}

// What the interpreter printed for the command, as the lines of an alert
// text; the page around it is none of it.
std::string PrintedMessage() {
  std::string text;
  for (const std::string& line : platform::dos().ShellMessages()) {
    std::string l = platform::RTrim(line);
    if (!l.empty()) text += (text.empty() ? "" : "|") + l;
  }
  return text;
}

// Whether path names a directory: changed to and back, as a CD would try it.
bool IsDirectory(const std::string& path) {
  platform::Dos& dos = platform::dos();
  char drive = path.size() >= 2 && path[1] == ':' ? path[0] : 0;
  const std::string back = dos.CurrentDirectory(drive);
  bool found = true;
  platform::Dos::RuleScope probe(dos, [&found](int) {
    found = false;
    return platform::Resume::kNext;
  });
  dos.ChangeDirectory(path);
  if (found) dos.ChangeDirectory(back);
  return found;
}

void ShowFailure(const std::string& message) {
  toolkit::Alert(1, platform::Sjis("コピーできませんでした||") + message, 10, 10, 17, 70, "", "",
                 "");
}

}  // namespace

void CopyCurrentFile(ViewerState& v) {
  platform::Console& con = platform::console();
  platform::Dos& dos = platform::dos();
  // The name fits the box's line (51 columns) behind the 12 of "現ファイル :".
  int answer = toolkit::Alert(1,
                              platform::Sjis("現ファイル :") + ShownPath(v.FileName, 39) +
                                  platform::Sjis(" ||貼付指定ディレクトリにコピー"),
                              10, 10, 16, 60, "", "", "");
  DropTrailingBackslash(v.PasteDirectory);
  if (answer != 1) return;
  DropTrailingBackslash(v.PasteDirectory);
  v.SavedTopLine = v.Row(v.CursorRow - 3).RowLine;
  dos.Close(kFileChannel);

  con.Locate(kMessageRow, 1);
  if (!IsDirectory(v.PasteDirectory)) {
    // COPY would make a file of that name, and the next copy would replace it.
    ShowFailure(platform::Sjis("貼付指定ディレクトリがありません|") + v.PasteDirectory);
  } else if (dos.Shell("COPY " + v.FileName + " " + v.PasteDirectory) != 0) {
    // The redraw below clears what COPY said; a failure must not pass for
    // a copy made, so its message stays in a box until the user closes it.
    ShowFailure(PrintedMessage());
  }

  con.Color(7, 0);
  con.Cls();
  toolkit::MenuShow();
  dos.Open(v.FileName, platform::FileMode::kBinary, kFileChannel);
  FillPage(v, v.SavedTopLine);
  DrawPage(v);
  CursorOntoLine(v);
}

}  // namespace velkv
