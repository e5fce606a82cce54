#include "platform/start/entry/program_main.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/dos/system.h"
#include "platform/dos/text_form.h"
#include "platform/host/host.h"
#include "platform/host/settings.h"
#include "platform/host/version.h"
#include "platform/start/carried_screen.h"
#include "platform/start/entry/run.h"
#include "platform/start/process.h"
#include "platform/start/suite_programs.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/text/glyphs.h"
#include "printer/destinations/printer_destinations.h"

namespace platform {

namespace {

// A program that ends by itself leaves its last screen behind, as on DOS: its
// text rows (up to the last one that is not blank) go to the normal screen.
void ShowLastScreen(const Machine& m) {
  std::string rows[kRows];
  int last = 0;
  for (int r = 1; r <= kRows; ++r) {
    rows[r - 1] = VramRowText(m.vram, r);
    while (!rows[r - 1].empty() && rows[r - 1].back() == ' ') rows[r - 1].pop_back();
    if (!rows[r - 1].empty()) last = r;
  }
  for (int r = 1; r <= last; ++r) std::printf("%s\n", rows[r - 1].c_str());
  std::fflush(stdout);
}

// The terminal back end on the process's terminal (or /dev/tty when the
// standard streams are not one); ends the process when there is none.
// carried: the terminal as the previous program of the suite handed it over.
std::unique_ptr<terminal::TerminalBackend> MakeTerminalBackend(const std::string& carried) {
  int in_fd = 0, out_fd = 1;
  if (!isatty(0) || !isatty(1)) {
    int fd = open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
      std::fprintf(stderr, "This program needs a terminal.\n");
      std::exit(1);
    }
    in_fd = out_fd = fd;
  }
  auto b = std::make_unique<terminal::TerminalBackend>(in_fd, out_fd, nullptr,
                                                       terminal::LoadTerminalSettings(), carried);
  if (!b->Ok()) {
    std::fprintf(stderr, "Cannot use this terminal (TERM=%s): %s.\n",
                 Visible(std::getenv("TERM") ? std::getenv("TERM") : "").c_str(),
                 b->Problem().c_str());
    std::exit(1);
  }
  return b;
}

// Control goes to another program. One of the suite takes the screen as it
// is, as on the PC-9801 (VRAM, graphics plane and cursor, the terminal still
// showing them); for any other the terminal is given back with the last
// screen's text on the normal screen.
[[noreturn]] void StartNext(System& m, terminal::TerminalBackend& backend, const Outcome& o) {
  StartOptions start;
  if (TakesTheScreen(o.started_host_path)) {
    std::string terminal = backend.HandOff();
    if (!terminal.empty())
      start.screen = EncodeScreen(CarriedScreen{m.vram, m.cursor, m.graphics, terminal});
  }
  bool given_back = false;
  auto give_back = [&] {
    if (given_back) return;
    given_back = true;
    backend.Restore();
    ShowLastScreen(m);
  };
  if (start.screen.empty()) give_back();
  start.give_back = give_back;
  ExecProgram(o.started_host_path, o.block, start);
}

// The program this image holds for the suite's program file at host_path, if
// any.
void (*LinkedAt(std::span<const LinkedProgram> linked, const std::string& host_path))() {
  const SuiteProgramFile* p = SuiteProgramAt(host_path);
  if (!p) return nullptr;
  for (const LinkedProgram& l : linked)
    if (std::string(p->file) == l.file) return l.program;
  return nullptr;
}

std::string FileName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// As the program file would begin: no private files named, in the start
// directory.
void BeginHere() {
  unsetenv(settings::kHandOverFile);
  unsetenv(settings::kScreenFile);
  EnterStartDirectory();
}

// The program, from the received block (and screen) on: the terminal system
// is built, the program runs, then the process ends or starts the next
// program, here when this image holds it (linked). name: the program file's
// own name, for an error report.
int RunReceived(std::string name, void (*program)(), HandOverBlock received,
                std::optional<CarriedScreen> carried, std::span<const LinkedProgram> linked) {
  std::unique_ptr<terminal::TerminalBackend> backend;
  for (;;) {
    // A printer setting of no known form is told before the screen takes
    // over (it shows again when the program ends); printing then finds no
    // printer.
    std::string printer_error;
    std::unique_ptr<PrinterDestination> printer = PrinterDestinationFromEnvironment(printer_error);
    if (!printer_error.empty() && !backend)
      std::fprintf(stderr, "%s\n", Visible(printer_error).c_str());
    // So is an encoding setting of no known form (files are then read as auto).
    std::string encoding_error = TextEncodingSettingError(std::getenv(settings::kTextEncoding));
    if (!encoding_error.empty() && !backend)
      std::fprintf(stderr, "%s\n", Visible(encoding_error).c_str());
    if (!backend) backend = MakeTerminalBackend(carried ? carried->terminal : "");
    System m(backend.get());
    if (carried) m.vram = carried->vram, m.cursor = carried->cursor, m.graphics = carried->graphics;
    m.printer.SetDestination(std::move(printer));
    m.dos().HandOver() = std::move(received);
    Outcome o = RunProgram(m, program);
    m.printer.EndJob();  // nothing is left unprinted, whatever ended the program
    if (o.kind == Outcome::Kind::kStarted) {
      if (void (*next)() = LinkedAt(linked, o.started_host_path)) {
        // The machine goes on as the hardware did; the program's own state
        // (its system, channels, toolkit) ends with m here.
        carried = CarriedScreen{m.vram, m.cursor, m.graphics, ""};
        received = std::move(o.block);
        program = next;
        name = FileName(o.started_host_path);
        BeginHere();
        continue;
      }
      StartNext(m, *backend, o);
    }
    backend->Restore();
    switch (o.kind) {
      case Outcome::Kind::kError:
        std::fprintf(stderr, "%s: %s\n", Visible(name).c_str(), Visible(o.report).c_str());
        return o.exit_code;
      default: ShowLastScreen(m); return o.exit_code;
    }
  }
}

}  // namespace

int AnswerOptions(int argc, char** argv, const ProgramInfo& info) {
  std::string usage = std::string("usage: ") + info.name + " [--help | --version]\n" +
                      info.summary +
                      "\nIt takes no arguments: velk starts it (velk FILE shows FILE in velkv),\n"
                      "or another program of the suite does, with the hand-over block.\n"
                      "See " +
                      info.name + "(1).\n";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--version") {
      std::printf("%s (VELK suite) %s\n", info.name, kVelkVersion);
      return 0;
    }
    if (a == "--help" || a == "-h") {
      std::fputs(usage.c_str(), stdout);
      return 0;
    }
    if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "%s: unknown option %s\n%s", info.name, a.c_str(), usage.c_str());
      return 2;
    }
  }
  return -1;
}

int ProgramMain(int argc, char** argv, const ProgramInfo& info, void (*program)()) {
  if (int answered = AnswerOptions(argc, argv, info); answered >= 0) return answered;
  // Taken first, so that the hand-over file is gone whatever ends the start.
  HandOverBlock received = ReceivedHandOver();
  // The screen the previous program of the suite left, if one did.
  std::optional<CarriedScreen> carried = DecodeScreen(ReceivedScreen());
  std::string name = argc > 0 ? argv[0] : info.name;
  const LinkedProgram self[] = {{info.name, program}};
  return RunReceived(FileName(name), program, std::move(received), std::move(carried), self);
}

int StartHere(const std::string& host_path, const HandOverBlock& block,
              std::span<const LinkedProgram> linked) {
  void (*program)() = LinkedAt(linked, host_path);
  if (!program) return -1;
  BeginHere();
  return RunReceived(FileName(host_path), program, block, std::nullopt, linked);
}

}  // namespace platform
