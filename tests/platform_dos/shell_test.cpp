// The command interpreter: COPY, host programs run without a shell.
#include <sys/stat.h>

#include <functional>

#include "fixture.h"
#include "platform/headless/command_recorder.h"
#include "platform/machine/backend.h"
#include "platform/start/entry/run.h"
#include "platform/text/sjis.h"

using namespace platform;
using dostest::DosTest;

namespace {

class ShellTest : public DosTest {
 protected:
  std::string Screen() { return hl_.ScreenText(); }
};

TEST_F(ShellTest, CopyIntoADirectoryAndOntoItself) {
  Put("SRC.TXT", "payload\r\n");
  MkDir("PASTE");
  Dos& d = dos();
  EXPECT_EQ(d.Shell("COPY SRC.TXT PASTE"), 0);
  EXPECT_EQ(dostest::ReadHost(Host("PASTE/SRC.TXT")), "payload\r\n");
  EXPECT_NE(Screen().find("1 file(s) copied"), std::string::npos);
  EXPECT_EQ(d.Shell("copy " + d.CurrentDirectory() + "\\SRC.TXT " + d.CurrentDirectory() +
                    "\\PASTE\\NEW.TXT"),
            0);
  EXPECT_EQ(dostest::ReadHost(Host("PASTE/NEW.TXT")), "payload\r\n");
  // Onto itself: refused, nothing truncated.
  EXPECT_NE(d.Shell("COPY SRC.TXT " + d.CurrentDirectory()), 0);
  EXPECT_NE(Screen().find("File cannot be copied onto itself"), std::string::npos);
  EXPECT_EQ(dostest::ReadHost(Host("SRC.TXT")), "payload\r\n");
  EXPECT_NE(d.Shell("COPY NONE.TXT PASTE"), 0);
  EXPECT_NE(Screen().find("File not found"), std::string::npos);
  EXPECT_NE(d.Shell("COPY SRC.TXT NODIR\\X.TXT"), 0);
  EXPECT_NE(Screen().find("Path not found"), std::string::npos);
}

TEST_F(ShellTest, CommandsRunWithoutAShellAndGetHostPaths) {
  Put("longfilename.txt", "x");
  Put("run.sh", "#!/bin/sh\nprintf '%s|' \"$@\" > args.out\npwd >> args.out\n");
  chmod(Host("run.sh").c_str(), 0755);
  Dos& d = dos();
  // The argument ";rm" and "$(x)" are just words; the DOS name reaches the file.
  std::string short_path = d.DosPath(Host("longfilename.txt"));
  std::string short_name = short_path.substr(short_path.rfind('\\') + 1);
  EXPECT_EQ(d.Shell("RUN.SH ;rm $(x) " + short_name + " " + short_path), 0);
  EXPECT_EQ(dostest::ReadHost(Host("args.out")),
            ";rm|$(x)|longfilename.txt|" + Host("longfilename.txt") + "|" + dir_ + "\n");
  // Host programs on the search path, by the typed or the lower-case word.
  EXPECT_EQ(d.Shell("TRUE"), 0);
  EXPECT_EQ(d.Shell("false"), 1);
  EXPECT_EQ(d.Shell(""), 0);
  EXPECT_NE(d.Shell("NOSUCHPROGRAM arg"), 0);
  EXPECT_NE(Screen().find("Bad command or file name"), std::string::npos);
}

TEST_F(ShellTest, TheHeadlessBackEndCanAnswerCommands) {
  hl_.on_command = [](const std::string& line) {
    return line == "cal" ? std::optional<int>(7) : std::nullopt;
  };
  EXPECT_EQ(dos().Shell("cal"), 7);
  EXPECT_EQ(hl_.commands, std::vector<std::string>{"cal"});
}

// The one-line report of an error that ends a program names what failed.
TEST_F(ShellTest, AnUnhandledErrorsReportNamesTheFileOrProgram) {
  Put("OPEN.TXT", "one line\r\n");
  struct Case {
    std::function<void(Dos&)> run;
    std::string report;
  } cases[] = {
      {[](Dos& d) { d.Open("VELK.INI", FileMode::kInput, 1); },
       "Error 53: File not found: VELK.INI"},
      {[](Dos& d) { d.Open(Sjis("無い.TXT"), FileMode::kInput, 1); },
       "Error 53: File not found: 無い.TXT"},
      {[](Dos& d) { d.Chain("VELKD.EXE"); }, "Error 53: File not found: VELKD.EXE"},
      {[](Dos& d) { d.ChangeDirectory("NODIR"); }, "Error 76: Path not found: NODIR"},
      // Once the file is open, a read past its end names nothing.
      {[](Dos& d) {
         d.Open("OPEN.TXT", FileMode::kInput, 1);
         d.LineInput(1), d.LineInput(1);
       },
       "Error 62: Input past end of file"},
  };
  for (const Case& c : cases) {
    Outcome o = RunProgram(*m_, [&] { c.run(dos()); });
    EXPECT_EQ(o.kind, Outcome::Kind::kError);
    EXPECT_EQ(o.report, c.report);
  }
}

// The capture is the DOS services' own seam: any back end, a recorder beside it.
TEST_F(ShellTest, ACommandCaptureBesideAScreenlessBackEnd) {
  platform::NullBackend none;
  platform::CommandRecorder recorder;
  recorder.on_command = [](const std::string&) { return std::optional<int>(3); };
  platform::System s(&none, &recorder);
  EXPECT_EQ(s.dos().Shell("EDIT A.TXT"), 3);
  EXPECT_EQ(recorder.commands, std::vector<std::string>{"EDIT A.TXT"});
  // Without a capture the line runs.
  platform::System plain(&none);
  EXPECT_EQ(plain.dos().Shell("TRUE"), 0);
  // No input ever comes to a screenless program: a key wait ends its run.
  platform::Outcome o = platform::RunProgram(plain, [] { platform::console().WaitKey(); });
  EXPECT_EQ(o.kind, platform::Outcome::Kind::kScriptEnded);
}

}  // namespace
