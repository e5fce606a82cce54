#include "VELKV/file_chooser.h"

#include <algorithm>
#include <string>

#include "VELKV/directory_list.h"
#include "VELKV/dos_path.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/menu/menu.h"
#include "toolkit/mouse/mouse.h"
#include "toolkit/window/window.h"

namespace velkv {

namespace {

using platform::Sjis;

constexpr int kWindow = 4, kDriveWindow = 6;
// The four push buttons; the focus is one of them, and the list has it
// together with "選択".
constexpr int kOk = 1, kList = 2, kCancel = 3, kDrive = 4;

// An error the chooser has no answer for: it ends the dialog at once.
struct DialogEnds {};

struct Chooser {
  DirectoryList list;
  std::string start_dir;  // drive, colon and path when the dialog opened
  std::string dir;        // the directory listed
  int selected = 1;       // list row 1..15
  int top = 1;            // entry shown in list row 1
  int focus = kList;
  bool cancelled = false, accepted = false, done = false;
  std::string chosen;
  int errors = 0;  // errors answered with an alert so far
};

// The alert of an error the dialog goes on after; nullptr for any other.
const char* ErrorText(int error) {
  switch (error) {
    case platform::err::kDiskNotReady: return "ディスクが準備されておりません";
    case platform::err::kDiskMedia: return "ディスクが異常です";
    case platform::err::kDeviceUnavailable: return "デバイスが準備されておりません";
    // A directory that cannot be read or is gone: said, and the chooser
    // stays where it was.
    case platform::err::kPermissionDenied: return "ディレクトリが読めません";
    case platform::err::kPathNotFound: return "ディレクトリが見つかりません";
    default: return nullptr;
  }
}

void Draw(const Chooser& c) { DrawDirectoryList(c.list, c.top, c.selected, c.dir); }

// Reads and shows the current directory; false when an error came up.
bool Reread(Chooser& c) {
  int errors = c.errors;
  ReadDirectoryList(c.list);
  c.selected = 1;
  c.top = 1;
  Draw(c);
  return c.errors == errors;
}

// Changes to target, listed as shown; back where it was when that fails.
void EnterDirectory(Chooser& c, const std::string& target, const std::string& shown) {
  platform::Dos& dos = platform::dos();
  const std::string before = c.dir;
  int errors = c.errors;
  dos.ChangeDirectory(target);
  if (c.errors == errors) {
    c.dir = shown;
    if (Reread(c)) return;
    dos.ChangeDirectory(before);
    c.dir = before;
  }
  Reread(c);
}

// Why a listed file cannot be opened for reading (no permission, gone since
// the list was read), as an alert text; nullptr when it opens.
const char* UnreadableFile(const std::string& path) {
  platform::Dos& dos = platform::dos();
  int error = 0;
  platform::Dos::RuleScope probe(dos, [&error](int e) {
    if (!error) error = e;
    return platform::Resume::kNext;
  });
  const int channel = dos.FreeFile();
  if (!error) dos.Open(path, platform::FileMode::kBinary, channel);
  if (!error) dos.Close(channel);
  if (!error) return nullptr;
  if (error == platform::err::kFileNotFound || error == platform::err::kPathNotFound)
    return "ファイルが見つかりません";
  return "ファイルが読めません";
}

void Accept(Chooser& c) {
  c.accepted = false;
  const int entry = c.top + c.selected - 1;
  if (entry > c.list.count) return;  // nothing listed to accept
  const std::string row = c.list.Row(entry);
  const std::string name = NameFromColumns(row.substr(0, 12));
  if (row.compare(18, 5, "<dir>") == 0) {
    if (row[0] == '.') {  // "..": up to the last "\", which a root keeps
      size_t cut = LastBackslash(c.dir);
      std::string up = cut == std::string::npos ? c.dir : c.dir.substr(0, cut + 1);
      if (up.size() > 3) up.pop_back();
      EnterDirectory(c, up, up);
    } else {
      EnterDirectory(c, name, JoinDosPath(c.dir, name));
    }
    return;
  }
  if (row.compare(14, 9, "<another>") == 0) return;
  const std::string path = JoinDosPath(c.dir, name);
  // The viewer could not show it: said here, and the chooser stays.
  if (const char* text = UnreadableFile(path)) {
    toolkit::Alert(1, Sjis(text), 20, 20, 23, 60, "", "", "");
    return;
  }
  c.chosen = path;
  c.accepted = true;
}

void Up(Chooser& c) {
  if (c.selected > 1)
    --c.selected;
  else if (c.top > 1)
    --c.top;
  Draw(c);
}

// Selection and scrolling stop at the last entry.
void Down(Chooser& c) {
  const int entry = c.top + c.selected - 1;
  if (entry < c.list.count) {
    if (c.selected < kListRows)
      ++c.selected;
    else
      ++c.top;
  }
  Draw(c);
}

void ChangeDrive(Chooser& c) {
  using namespace toolkit;
  WindowOpen(kDriveWindow, 15, 30, 16, 40, 0, 7, 0, 7, 6, 0, 0, 0, 0, 1, Sjis("ドライブ"));
  EditFieldOpen(1, "", 2, 5, 0, 5, 3, 3);
  std::string drive;
  for (bool done = false; !done;) {
    WindowDo(0, 1);
    switch (WindowEvent(0)) {
      case kEventEnter:
        if (std::string typed = EditFieldGet(1); !platform::RTrim(typed).empty()) {
          drive = typed.substr(0, 1) + ":";
          done = true;
        }
        break;
      case kEventEscape: done = true; break;
      default: break;
    }
  }
  WindowClose(kDriveWindow);
  platform::console().Color(7, 0);
  if (drive.empty()) return;
  platform::Dos& dos = platform::dos();
  dos.ChangeDrive(drive[0]);
  c.dir = dos.CurrentDirectory();
  Reread(c);
}

void OnButton(Chooser& c, int button) {
  switch (button) {
    case kOk:
      Accept(c);
      c.done = c.accepted;
      break;
    case kList: c.focus = kList; break;
    case kCancel: c.cancelled = c.done = true; break;
    case kDrive:
      c.focus = kDrive;
      ChangeDrive(c);
      break;
    default: break;
  }
}

void OnEnter(Chooser& c) {
  switch (c.focus) {
    case kOk:
      Accept(c);
      c.done = c.accepted;
      break;
    case kList:
      Accept(c);
      if (c.accepted) c.focus = kOk;  // a second Enter leaves
      break;
    case kCancel: c.cancelled = c.done = true; break;
    case kDrive: ChangeDrive(c); break;
    default: break;
  }
}

void RunLoop(Chooser& c) {
  using namespace toolkit;
  while (!c.done) {
    WindowDo(c.focus, 0);
    switch (WindowEvent(0)) {
      case kEventButton: OnButton(c, WindowEvent(kDetailButton)); break;
      case kEventEnter: OnEnter(c); break;
      case kEventTab: c.focus = c.focus % 4 + 1; break;
      case kEventEscape: c.cancelled = c.done = true; break;
      case kEventUp:
        if (c.focus == kList) Up(c);
        break;
      case kEventDown:
        if (c.focus == kList) Down(c);
        break;
      case kEventWheelUp: Up(c); break;  // the wheel moves the list wherever the focus is
      case kEventWheelDown: Down(c); break;
      case kEventLeft: c.focus = std::max(c.focus - 1, 1); break;
      case kEventRight: c.focus = std::min(c.focus + 1, 4); break;
      default: break;
    }
  }
}

void RestoreStart(const Chooser& c) {
  if (c.start_dir.empty()) return;
  platform::Dos& dos = platform::dos();
  dos.ChangeDirectory(c.start_dir);
  dos.ChangeDrive(c.start_dir[0]);
}

}  // namespace

void FileOpenDialog(ViewerState& v) {
  using namespace toolkit;
  platform::Dos& dos = platform::dos();
  MenuOff();
  WindowOpen(kWindow, 4, 20, 23, 60, 0, 7, 0, 7, 14, 0, 0, 0, 0, 1, "file");
  ButtonOpen(kOk, 1, Sjis("確認"), 20, 2, 0, 0, kPushButton);
  ButtonOpen(kList, 1, Sjis("選択"), 20, 11, 0, 0, kPushButton);
  ButtonOpen(kCancel, 1, Sjis("中止"), 20, 20, 0, 0, kPushButton);
  ButtonOpen(kDrive, 1, Sjis("ﾄﾞﾗｲﾌﾞ"), 20, 29, 0, 0, kPushButton);

  Chooser c;
  bool ended = false;
  {
    platform::Dos::RuleScope rule(dos, [&c](int error) {
      const char* text = ErrorText(error);
      if (!text) throw DialogEnds{};
      ++c.errors;
      Alert(1, Sjis(text), 20, 20, 23, 60, "", "", "");
      return platform::Resume::kNext;
    });
    try {
      c.start_dir = c.dir = dos.CurrentDirectory();
      MouseShow();
      Reread(c);
      RunLoop(c);
      RestoreStart(c);
    } catch (const DialogEnds&) {
      ended = true;
    }
  }
  if (ended) {
    // Back to the start as far as that goes; the file name stays as it was.
    platform::Dos::RuleScope quiet(dos, [](int) { return platform::Resume::kNext; });
    RestoreStart(c);
  } else {
    v.FileName = c.cancelled ? "" : c.chosen;
  }
  WindowClose(kWindow);
  platform::console().Color(7, 0);
  MenuOn();
}

}  // namespace velkv
