#include <string>

#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/qqmouse/qqmouse.h"
#include "toolkit/window/window.h"

namespace toolkit {

namespace {

// The error trap of FileCheck: a disk that is not ready is asked for and the
// step repeated; anything else ends the program after saying so.
platform::Resume FileCheckTrap(int error) {
  if (error == platform::err::kDiskNotReady || error == platform::err::kDiskMedia) {
    Alert(1, platform::Sjis("   　　  注　意　| |ディスクが準備されていません"), 18, 20, 23, 50, "",
          "", "");
    return platform::Resume::kRetry;
  }
  Alert(1,
        platform::Sjis("        注意  | |予期せぬエラーです。") + " " + std::to_string(error) +
            platform::Sjis("エラーコード"),
        18, 20, 23, 60, "", "", "");
  platform::dos().CloseAll();
  platform::dos().End(1);
}

// The loading notice on a cleared screen.
void ShowLoading() {
  platform::Console& con = platform::console();
  con.Color(7, 0);
  platform::dos().CloseAll();
  con.Cls();
  platform::machine().graphics.Clear(0);
  con.Color(0, 6);
  con.Locate(10, 30);
  con.Print(platform::Sjis("フアイル読み込み中"), true);
  con.Color(7, 0);
}

}  // namespace

void FileCheck(int16_t& result, const std::string& name) {
  platform::Dos::RuleScope trap(platform::dos(), FileCheckTrap);
  result = 0;
  for (;;) {
    // The listing never answers with an empty name.
    if (platform::dos().Dir(name) == name && !name.empty()) {
      ShowLoading();
      result = -1;
      return;
    }
    std::string text = platform::Sjis("  ファイルがありません | |") + name +
                       platform::Sjis(" フアイル | |") +
                       platform::Sjis("実行　確認ボタン　　中止　ＥＳＣキー");
    if (Alert(1, text, 10, 20, 16, 60, "", "", "") == 0) return;
  }
}

}  // namespace toolkit
