// velk: a small stand-in for the suite's main program VELK.EXE, which is not
// part of this system. It fills the suite directory, hands a file or chosen
// slots to a program of the suite and starts it, and, started alone or by a
// returning program, shows what it received and offers the suite's programs.
// Its screen is plain terminal text; it draws nothing of the emulated machine.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VELKD/velkd.h"
#include "VELKE/velke.h"
#include "VELKV/velkv.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/system.h"
#include "platform/host/host.h"
#include "platform/host/version.h"
#include "platform/machine/backend.h"
#include "platform/start/entry/program_main.h"
#include "platform/start/process.h"
#include "platform/terminal/input_decoder.h"
#include "platform/text/sjis.h"
#include "velk/calendar.h"
#include "velk/print_pdf.h"
#include "velk/suite.h"

namespace {

const char kUsage[] =
    "usage: velk                 show the hand-over block and offer the suite's programs\n"
    "       velk [--] FILE       show FILE in VELKV (\"--\" ends the options)\n"
    "       velk start PROGRAM [--mode N] [--view FILE] [--name NAME] [--return PROGRAM]\n"
    "       velk print-pdf [--escp|--pcpr] IN OUT   render a captured printer stream as a PDF\n"
    "       velk calendar        this week on one line, today marked (VELK.INI's calendar)\n"
    "       velk --help | --version\n";

std::string BinDir() {
  std::string dir = platform::OwnProgramDirectory();
  return dir.empty() ? "." : dir;
}

// A file the user named: an existing host file is that file, even when its
// name holds "\\" or ":"; any other DOS path stays, a host path becomes its
// DOS path.
std::string DosFile(const platform::Dos& dos, const std::string& name) {
  struct stat st;
  bool host_file = stat(name.c_str(), &st) == 0;
  bool dos_form =
      name.find('\\') != std::string::npos ||
      (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])));
  return dos_form && !host_file ? name : dos.DosPath(platform::dosname::NormalHost(name));
}

// Text for the terminal: whatever a slot, a file or a name holds, its
// control characters show instead of acting.
std::string Shown(const std::string& text) { return platform::Visible(text); }

std::string Ask(const std::string& prompt) {
  std::fputs(prompt.c_str(), stdout);
  std::fflush(stdout);
  std::string line;
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') line += static_cast<char>(c);
  if (c == EOF && line.empty()) return "\x04";
  // An answer the terminal owed the suite may come this late, amid the typing.
  return platform::terminal::WithoutTerminalAnswers(line);
}

// The interactive menu; the program to start, or "" to end.
std::string Menu(const platform::Dos& dos, const std::string& home, platform::HandOverBlock& b) {
  std::printf("velk - stand-in for the main program VELK.EXE\nsuite directory %s\n\n",
              Shown(home).c_str());
  for (const std::string& l : velk::DescribeBlock(b)) std::printf("%s\n", l.c_str());
  // The viewer wrote the range file in the directory it handed over from.
  if (b.HandOverMode == 4)
    for (const std::string& l : velk::DescribeRangeFile("TEMP1.TMP"))
      std::printf("%s\n", l.c_str());
  std::vector<std::string> offered;
  for (const velk::SuiteProgram& p : velk::SuitePrograms()) {
    std::string link = home + "/" + p.dos_name;
    if (std::string(p.dos_name) != "VELK.EXE" && access(link.c_str(), X_OK) == 0)
      offered.push_back(p.dos_name);
  }
  std::printf("\n");
  for (size_t i = 0; i < offered.size(); ++i) std::printf("  %zu  %s\n", i + 1, offered[i].c_str());
  std::printf("  q  quit\n");
  for (;;) {
    std::string a = Ask("> ");
    if (a == "\x04" || a == "q" || a == "Q") return "";
    size_t k = a.size() == 1 && a[0] >= '1' ? static_cast<size_t>(a[0] - '1') : offered.size();
    if (k >= offered.size()) continue;
    const std::string& prog = offered[k];
    if (prog == "VELKV.EXE") {
      std::string f = Ask("file to show [" + Shown(platform::Utf8(b.HandOverViewFile)) + "]: ");
      if (f == "\x04") return "";
      if (!f.empty()) b.HandOverViewFile = DosFile(dos, f);
    } else if (prog == "VELKE.EXE") {
      std::string m = Ask("mode (-1 edit TEMP.TMP, 1 view a file, 2 viewer) [" +
                          std::to_string(b.HandOverMode) + "]: ");
      if (m == "\x04") return "";
      if (!m.empty()) b.HandOverMode = static_cast<int16_t>(std::atoi(m.c_str()));
      std::string n = Ask("file name [" + Shown(platform::Utf8(b.HandOverFileName)) + "]: ");
      if (n == "\x04") return "";
      if (!n.empty()) b.HandOverFileName = platform::Sjis(n);
    }
    b.EditedLines.clear();  // taken in by this main program
    return prog;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // "--" ends the options: what follows is a file, even one named "--help".
  bool options = args.empty() || args[0] != "--";
  if (!options) args.erase(args.begin());
  if (options && !args.empty() && args[0] == "print-pdf")
    return velk::PrintPdf({args.begin() + 1, args.end()});
  if (options && !args.empty() && args[0] == "calendar") return velk::PrintCalendar();
  if (options && !args.empty() && (args[0] == "-h" || args[0] == "--help")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (options && !args.empty() && args[0] == "--version") {
    std::printf("velk (VELK suite) %s\n", platform::kVelkVersion);
    return 0;
  }
  if (options && !args.empty() && args[0].size() > 1 && args[0][0] == '-') {
    std::fprintf(stderr, "velk: unknown option %s\n%s", Shown(args[0]).c_str(), kUsage);
    return 2;
  }
  platform::HandOverBlock block = platform::ReceivedHandOver();
  std::string suite_home = velk::SuiteHome();
  if (suite_home.empty()) {
    std::fprintf(stderr, "velk: no home directory is known (HOME is unset); set VELK_HOME\n");
    return 1;
  }
  std::string home = platform::dosname::NormalHost(suite_home);
  std::string bin = BinDir();
  std::string program;
  // DOS services without a screen, for names and the program start; one
  // machine, so that each directory on the way is listed once.
  platform::NullBackend no_screen;
  platform::System m(&no_screen);
  platform::Dos& dos = m.dos();
  {
    // Nothing is written into, or run from, a suite directory others could
    // have changed.
    struct stat home_st;
    std::string problem;
    if (lstat(home.c_str(), &home_st) == 0)
      problem = velk::CheckSuiteDirectory(home, getuid(), velk::SuiteCheck::kDirectory);
    if (problem.empty())
      problem = velk::PrepareSuite(
          home, bin, {bin + "/VELK.DOC", bin + "/" VELK_SHARE_FROM_PROGRAMS "/VELK.DOC"}, dos);
    if (problem.empty()) problem = velk::CheckSuiteDirectory(home, getuid());
    if (!problem.empty()) {
      std::fprintf(stderr, "velk: %s\n", Shown(problem).c_str());
      return 1;
    }
    if (args.empty() && options) {
      program = Menu(dos, home, block);
      if (program.empty()) return 0;
    } else if (options && args[0] == "start") {
      velk::StartRequest r;
      std::string bad = velk::ParseStart({args.begin() + 1, args.end()}, r);
      if (!bad.empty()) {
        std::fprintf(stderr, "velk: %s\n%s", Shown(bad).c_str(), kUsage);
        return 2;
      }
      program = r.program;
      if (r.has_mode) block.HandOverMode = static_cast<int16_t>(r.mode);
      if (r.has_view) block.HandOverViewFile = DosFile(dos, r.view);
      if (r.has_name) block.HandOverFileName = platform::Sjis(r.name);
      if (r.has_return) block.ReturnProgram = r.return_program;
    } else if (args.size() == 1) {
      struct stat st;
      if (stat(args[0].c_str(), &st) != 0 || S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "velk: %s: no such file\n", Shown(args[0]).c_str());
        return 1;
      }
      block.HandOverViewFile = DosFile(dos, args[0]);
      if (block.HandOverViewFile.empty()) {
        std::fprintf(stderr, "velk: %s: no drive reaches this file\n", Shown(args[0]).c_str());
        return 1;
      }
      program = "VELKV.EXE";
    } else {
      std::fprintf(stderr, "%s", kUsage);
      return 2;
    }
  }
  // Every program of the suite runs in the suite directory; the program file
  // is found there by its DOS name.
  if (chdir(home.c_str()) != 0) {
    std::fprintf(stderr, "velk: %s: %s\n", Shown(home).c_str(), std::strerror(errno));
    return 1;
  }
  try {
    std::string dos_home = dos.DosPath(home);
    if (dos_home.empty()) throw platform::DosError(platform::err::kPathNotFound);
    dos.ChangeDrive(dos_home[0]);
    dos.ChangeDirectory(dos_home);
    // The start is carried out here rather than thrown: nothing unwinds on
    // the way to the first screen.
    std::optional<platform::ProgramStart> s = dos.PrepareStart(program);
    if (!s) throw platform::DosError(platform::err::kFileNotFound);
    // The viewers and the editor launcher are part of this program: they
    // start here, and start each other here, without a second process.
    static const platform::LinkedProgram kLinked[] = {
        {"velkv", velkv::Program}, {"velkd", velkd::Program}, {"velke", velke::Program}};
    int status = platform::StartHere(s->host_path, block, kLinked);
    if (status >= 0) return status;
    platform::ExecProgram(s->host_path, block);
  } catch (const platform::DosError& e) {
    std::fprintf(stderr, "velk: %s: not in %s (error %d)\n", Shown(program).c_str(),
                 Shown(home).c_str(), e.number);
  }
  return 1;
}
