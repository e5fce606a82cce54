#include "VELKE/velke.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/dos/system.h"
#include "platform/text/sjis.h"

namespace velke {
namespace {

using platform::Console;
using platform::Dos;
using platform::Sjis;

constexpr int kEditedLineCount = 150;
constexpr size_t kEditedLineBytes = 80;

// VELK.INI items 1 to 12 as VELKE reads them; all empty without the file.
struct VelkeEnv {
  std::string EditorProgram;
  std::string ViewerProgram;
  std::string DataDirectory;
  std::string Item4;  // read, not used
  std::string GroupAProgram;
  std::string GroupBProgram;
  std::string Extensions[6];  // 1-3 group A, 4-6 group B
};

struct VelkeState {
  VelkeEnv env;
  std::string current_directory;  // always ends with "\"
  // 0 at start, -1 / 1 for a file of group A / B, -1 before the final start
  // of VELK.EXE. The error rule reads it.
  int16_t kind = 0;
};

// Thrown by the error rule to go on with the final start of VELK.EXE.
struct ContinueAtEnd {};

void ReadEnv(Dos& dos, VelkeEnv& env) {
  if (dos.Dir("VELK.INI") != "VELK.INI") return;
  int ch = dos.FreeFile();
  dos.Open("velk.ini", platform::FileMode::kInput, ch);
  std::string* items[] = {&env.EditorProgram, &env.ViewerProgram, &env.DataDirectory,
                          &env.Item4,         &env.GroupAProgram, &env.GroupBProgram};
  for (std::string* item : items) *item = dos.InputField(ch);
  for (std::string& ext : env.Extensions) ext = dos.InputField(ch);
  dos.Close(ch);
  for (std::string* item :
       {&env.EditorProgram, &env.ViewerProgram, &env.GroupAProgram, &env.GroupBProgram})
    *item = platform::UpperAscii(*item);
  for (std::string& ext : env.Extensions) ext = platform::UpperAscii(ext);
}

// The part of a program item after its last "\" (the whole item without one).
std::string BaseName(const std::string& item) {
  size_t cut = 0;
  for (size_t i = 0; i < item.size(); ++i) {
    if (platform::IsLeadByte(static_cast<unsigned char>(item[i])) && i + 1 < item.size()) {
      ++i;  // a trail byte may be 5Ch; it never ends a directory
    } else if (item[i] == '\\') {
      cut = i + 1;
    }
  }
  return item.substr(cut);
}

// A program item names an existing file when searching for it finds its own
// base name. An empty item names nothing.
bool ProgramExists(Dos& dos, const std::string& item) {
  return !item.empty() && dos.Dir(item) == BaseName(item);
}

void ReadEditedLines(Dos& dos, std::vector<std::string>& lines) {
  int ch = dos.FreeFile();
  dos.Open("TEMP.TMP", platform::FileMode::kInput, ch);
  // Whole lines: a comma belongs to the text the user wrote. Each is cut to its
  // 80-byte entry without leaving half of a two-byte character at the end.
  while (!dos.Eof(ch) && static_cast<int>(lines.size()) < kEditedLineCount)
    lines.push_back(platform::CutBytes(dos.LineInput(ch), kEditedLineBytes));
  dos.Close(ch);
}

void Edit(Console& con, Dos& dos, VelkeState& s) {
  const std::string& editor = s.env.EditorProgram;
  if (dos.Dir("TEMP.TMP") != "TEMP.TMP") {
    dos.Shell(editor);
    return;
  }
  if (!ProgramExists(dos, editor)) {
    con.Print(Sjis("外部エデッタが起動できません"));
    con.WaitKey();
    return;
  }
  dos.Shell(editor + " " + s.current_directory + "TEMP.TMP");
  ReadEditedLines(dos, dos.HandOver().EditedLines);
}

// Runs command_line when the viewer program exists.
void RunViewer(Console& con, Dos& dos, const std::string& viewer, const std::string& command_line) {
  if (!ProgramExists(dos, viewer)) {
    con.Print(Sjis("外部ビューワが起動できません"));
    con.WaitKey();
    return;
  }
  dos.Shell(command_line);
}

// The text after the first point of a file name; "" without one.
std::string Extension(const std::string& file_name) {
  size_t point = file_name.find('.');
  return point == std::string::npos ? std::string() : file_name.substr(point + 1);
}

// Whether a program item gives a command line its command word. Without one
// the file name behind it would become the command, so the line is not run.
bool HasCommandWord(const std::string& item) {
  return item.find_first_not_of(" \t") != std::string::npos;
}

void View(Console& con, Dos& dos, VelkeState& s) {
  platform::HandOverBlock& block = dos.HandOver();
  std::string ext = platform::RTrim(Extension(block.HandOverFileName));
  for (int i = 0; i < 6; ++i)
    if (ext == platform::RTrim(s.env.Extensions[i])) s.kind = i < 3 ? -1 : 1;
  // A group without a program is treated as no match.
  if ((s.kind == -1 && !HasCommandWord(s.env.GroupAProgram)) ||
      (s.kind == 1 && !HasCommandWord(s.env.GroupBProgram)))
    s.kind = 0;

  con.Reset();
  con.Color(7, 0);
  con.Cls();
  std::string file = s.env.DataDirectory + block.HandOverFileName;
  if (s.kind == -1) {
    dos.Shell(s.env.GroupAProgram + " " + file);
    return;
  }
  if (s.kind == 1) {
    dos.Shell(s.env.GroupBProgram + " " + file);
    return;
  }
  con.Color(0, 5);
  con.Locate(5, 32);
  con.Print(Sjis("ビューワ起動"));
  con.Locate(7, 21);
  con.Print(Sjis("内部ビューワ ---１　外部ビューワ ---２"));
  std::string key = con.WaitKey();
  con.Color(7, 0);
  if (key == "1") {
    block.HandOverViewFile = file;
    dos.Chain("VELKV.EXE");
  }
  if (key == "2") RunViewer(con, dos, s.env.ViewerProgram, s.env.ViewerProgram + " " + file);
}

}  // namespace

void Program() {
  platform::System& m = platform::bound_system();
  Console& con = m.console();
  Dos& dos = m.dos();
  VelkeState s;

  dos.HandOver().EditedLines.clear();
  con.Setup(88);
  Dos::RuleScope rule(dos, [&](int) -> platform::Resume {
    if (s.kind == 0) {
      con.Print(Sjis("外部エデッタが起動できません"));
      throw ContinueAtEnd{};
    }
    con.Print(Sjis("チェインするファイルがありません"));
    dos.End();
  });

  try {
    ReadEnv(dos, s.env);
    s.current_directory = dos.CurrentDirectory();
    if (s.current_directory.empty() || !BaseName(s.current_directory).empty())
      s.current_directory += '\\';
    switch (dos.HandOver().HandOverMode) {
      case -1: Edit(con, dos, s); break;
      case 1: View(con, dos, s); break;
      case 2: RunViewer(con, dos, s.env.ViewerProgram, s.env.ViewerProgram); break;
      default: break;
    }
  } catch (const ContinueAtEnd&) {
  }

  s.kind = -1;
  dos.CloseAll();
  dos.Chain("VELK.EXE");
}

}  // namespace velke
