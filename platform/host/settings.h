// Every environment setting the platform reads, in one place.
#pragma once
#include <cstddef>
#include <string>

namespace platform::settings {

// Drive letters mapped to host directories: VELK_DRIVE_A ... VELK_DRIVE_Z,
// each naming a host directory. Drive C: is the host's root directory unless
// VELK_DRIVE_C says otherwise, so that every host file has a DOS name.
constexpr const char* kDrivePrefix = "VELK_DRIVE_";
constexpr const char* kDefaultDriveCRoot = "/";

// The suite directory that holds VELK.INI, VELK.DOC, the work files and the
// program files under their DOS names; "~/.velk" when unset.
constexpr const char* kVelkHome = "VELK_HOME";
constexpr const char* kDefaultVelkHomeName = ".velk";
// $VELK_HOME, else ~/.velk; "" when no home directory is known.
std::string SuiteHome();
// The user's home directory: $HOME, or when that is unset or empty the
// password database's entry for the user; "" when neither names one.
std::string UserHome();

// Set by a program start for the started program: "fd:" and the descriptor
// of the sealed memory file that carries the hand-over block, or the host
// path of a private file in its stead. Read and cleared at start.
constexpr const char* kHandOverFile = "VELK_HANDOVER";
// Likewise for the screen (text VRAM, graphics plane, cursor, terminal state)
// that one program of the suite leaves to the next.
constexpr const char* kScreenFile = "VELK_SCREEN";

// Directory for the hand-over file (the usual TMPDIR, "/tmp" when unset).
constexpr const char* kTempDir = "TMPDIR";
// VELK_MEMORY_FILES=0: no memory files (memfd_create), as on a system that
// lacks them; the hand-over block, the carried screen and the terminal's
// output collection then use private files in the temporary directory.
constexpr const char* kMemoryFiles = "VELK_MEMORY_FILES";

// How host files read by the programs are taken: auto (the default: UTF-8
// and EUC-JP files are found from their first bytes and read as Shift-JIS),
// sjis (every file as it is), utf-8 or euc-jp (every file read is in that form).
constexpr const char* kTextEncoding = "VELK_TEXT_ENCODING";

// The terminal back end (details in terminal/terminal_settings.h):
// VELK_AMBIGUOUS_WIDE=1 draws ambiguous-width characters with ASCII stand-ins;
// VELK_ESC_DELAY=ms is how long a lone Esc waits (default 25);
// VELK_KITTY_KEYBOARD=0 does not ask for the kitty keyboard protocol;
// VELK_MOUSE=0 does not switch on mouse reporting;
// VELK_ALT_LATIN1=1/0 says whether the terminal sends Alt + key as Latin-1
// characters (detected for xterm and mlterm); VELK_OUTSIDE_IN_SCREEN=0 runs
// outside programs on the real terminal instead of inside the screen.
constexpr const char* kAmbiguousWide = "VELK_AMBIGUOUS_WIDE";
constexpr const char* kEscDelay = "VELK_ESC_DELAY";
constexpr const char* kKittyKeyboard = "VELK_KITTY_KEYBOARD";
constexpr const char* kMouse = "VELK_MOUSE";
constexpr const char* kAltLatin1 = "VELK_ALT_LATIN1";
constexpr const char* kOutsideInScreen = "VELK_OUTSIDE_IN_SCREEN";

// Whether "C: COPY" also puts the range on the terminal's clipboard: osc52
// (the default: through OSC 52) or off. Any other value is taken as off.
constexpr const char* kClipboard = "VELK_CLIPBOARD";
constexpr const char* kClipboardOsc52 = "osc52";
constexpr const char* kClipboardOff = "off";
// The most the clipboard is sent: a larger text is not sent at all.
constexpr size_t kClipboardLimitBytes = 100 * 1024;

// Where the printer port's bytes go (printer/destinations/): VELK_PRINTER=
// file:PATH (each job appended to the file), device:PATH (written to a
// character device), lp: or lp:QUEUE (one raw job for the print spooler's lp
// client), pdf:PATH (each job rendered into a PDF file of its own,
// printer/pdf/). Unset: the file PRINTER.OUT in the suite directory.
constexpr const char* kPrinter = "VELK_PRINTER";
constexpr const char* kPrinterFile = "file:";
constexpr const char* kPrinterDevice = "device:";
constexpr const char* kPrinterSpooler = "lp:";
constexpr const char* kPrinterPdf = "pdf:";
constexpr const char* kDefaultPrinterFile = "PRINTER.OUT";

}  // namespace platform::settings
