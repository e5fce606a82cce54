// The three readers of VELK.INI (the viewer's, VELKE's, VELKUTI's) over any
// file, each run as its program runs it, with every command line answered
// instead of run. Properties: each ends in one of its ways; no command line
// VELKE runs lacks a command word; VELKUTI runs only its two tools.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "VELKE/velke.h"
#include "VELKUTI/velkuti.h"
#include "VELKV/environment.h"
#include "VELKV/viewer_state.h"
#include "platform/dos/dos.h"
#include "platform/start/entry/run.h"
#include "platform/text/keys.h"
#include "platform/text/sjis.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using platform::Outcome;

bool HasWord(const std::string& s) { return s.find_first_not_of(" \t") != std::string::npos; }

// VELKE's program items (editor, viewer, group A and B) as it reads them, by
// the same field input; those it did not get to stay out.
std::vector<std::string> ProgramItems() {
  fuzz::Bound b;
  std::vector<std::string> items;
  platform::RunProgram(b.m, [&] {
    platform::Dos& dos = b.m.dos();
    if (dos.Dir("VELK.INI") != "VELK.INI") return;
    dos.Open("velk.ini", platform::FileMode::kInput, 1);
    for (int i = 1; i <= 6; ++i) {
      std::string item = platform::UpperAscii(dos.InputField(1));
      if (i != 3 && i != 4) items.push_back(item);
    }
  });
  return items;
}

// A command line runs nothing (it is blank), or its command word is a program
// item's: the line is an item that has a word, alone or with arguments after a
// blank. A line whose command word comes from elsewhere (a file name behind an
// empty item) must never be run.
bool CommandWordFromItem(const std::string& line, const std::vector<std::string>& items) {
  if (!HasWord(line)) return true;
  for (const std::string& p : items)
    if (HasWord(p) && (line == p || line.rfind(p + " ", 0) == 0)) return true;
  return false;
}

void Answer(platform::Headless& hl) {
  hl.on_command = [](const std::string&) { return std::optional<int>(0); };
}

void Viewer() {
  fuzz::Bound b;
  velkv::ViewerState* v = new velkv::ViewerState;
  Outcome o = platform::RunProgram(b.m, [&] { velkv::ReadEnvironment(*v); });
  delete v;
  fuzz::Check(o.kind == Outcome::Kind::kEnded || o.kind == Outcome::Kind::kError,
              "the viewer reads or reports");
}

void Velke(int16_t mode, const std::string& file, const char* key) {
  fuzz::Bound b;
  Answer(b.hl);
  b.hl.Key(key).Key(key).Key(key);
  b.m.dos().HandOver().HandOverMode = mode;
  b.m.dos().HandOver().HandOverFileName = file;
  Outcome o = platform::RunProgram(b.m, velke::Program);
  std::vector<std::string> items = ProgramItems();
  for (const std::string& c : b.hl.commands)
    fuzz::Check(CommandWordFromItem(c, items), "VELKE's command word is a program item's", c);
  fuzz::Check(o.kind == Outcome::Kind::kStarted || o.kind == Outcome::Kind::kEnded,
              "VELKE starts VELK.EXE or ends");
}

void Velkuti() {
  fuzz::Bound b;
  Answer(b.hl);
  // Repair, a key, pack, a key, then the end item.
  using platform::keys::kDown;
  using platform::keys::kEnter;
  b.hl.Key(kEnter).Key(" ").Key(kDown).Key(kEnter).Key(" ").Key(kDown).Key(kEnter);
  Outcome o = platform::RunProgram(b.m, velkuti::Program);
  for (const std::string& c : b.hl.commands)
    fuzz::Check(c.rfind("isamrepr ", 0) == 0 || c.rfind("isampack ", 0) == 0,
                "VELKUTI runs its tools only");
  fuzz::Check(o.kind == Outcome::Kind::kEnded || o.kind == Outcome::Kind::kError, "VELKUTI ends");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte chooses VELKE's mode and key; a second line of the input,
  // after the first NUL, is the file VELKE is handed.
  if (size == 0) return 0;
  static const int16_t kModes[] = {-1, 1, 2, 0};
  static const char* const kKeys[] = {"1", "2", "x", "\r"};
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t nul = rest.find('\0');
  std::string file(nul == std::string_view::npos ? "A.TXT" : rest.substr(nul + 1));
  std::string_view ini = rest.substr(0, nul);
  fuzz::Dir();
  fuzz::Write("VELK.INI", ini);
  fuzz::Write("VELK.EXE", "");
  fuzz::Write("VELKV.EXE", "");
  if (data[0] & 0x10)
    fuzz::Write("TEMP.TMP", "line\r\n");
  else
    std::remove((fuzz::Dir() + "/TEMP.TMP").c_str());
  Viewer();
  Velke(kModes[data[0] & 3], file, kKeys[(data[0] >> 2) & 3]);
  Velkuti();
  return 0;
}
