// DOS services over the host file system: numbered file channels, directory
// search, drives and directories, character devices, the command interpreter
// and program starts. DOS names are Shift-JIS byte strings ("C:\DOCS\A.TXT");
// the mapping to host paths lives in dos_names.h.
//
// Dos is the one face the programs see; each service behind it is a class of
// its own (dos_services.h: the error rule, drives, directory search, channels,
// the command interpreter, program starts).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/start/handover.h"

namespace platform {

class Console;
class Machine;

// Run-time error numbers, as the DOS programs knew them.
namespace err {
constexpr int kIllegalFunction = 5, kOverflow = 6, kBadFileNumber = 52, kFileNotFound = 53,
              kBadFileMode = 54, kFileAlreadyOpen = 55, kDeviceIo = 57, kFileExists = 58,
              kDiskFull = 61, kInputPastEnd = 62, kBadRecordNumber = 63, kBadFileName = 64,
              kTooManyFiles = 67, kDeviceUnavailable = 68, kPermissionDenied = 70,
              kDiskNotReady = 71, kDiskMedia = 72, kPathFileAccess = 75, kPathNotFound = 76;
}

// What an error rule decides for the failed step.
enum class Resume {
  kRetry,  // repeat the failed step
  kNext,   // continue after it; the service returns its empty result
};
// An error rule gives up by throwing (any exception); it is not called again
// for errors raised while it runs.
using ErrorRule = std::function<Resume(int error_number)>;

// An error that no rule handled. It ends the program with a one-line report,
// which names the subject (the file, directory or program the failed service
// was working on) when there is one.
struct DosError : std::runtime_error {
  explicit DosError(int n, std::string subject_name = {});
  int number;
  std::string subject;  // a DOS name; "" when unknown
};

// Control leaving the program: a normal end, or a start of another program.
struct ProgramEnd {
  int exit_code = 0;
};
struct ProgramStart {
  std::string dos_program;  // as given, e.g. "VELKD.EXE"
  std::string host_path;    // the file it resolved to
};

// Sees each command line on its way to the interpreter (tests record them
// there); an exit status answers the line in place of running it.
class CommandCapture {
 public:
  virtual ~CommandCapture() = default;
  virtual std::optional<int> Command(const std::string& dos_command_line) = 0;
};

enum class FileMode { kInput, kOutput, kAppend, kBinary /* read-only byte access */ };

// The 43-byte record of DOS find first / find next.
struct FindRecord {
  uint8_t bytes[43] = {};
  // The host's size in full: the record's 32-bit field stops at FFFFFFFFh.
  uint64_t host_size = 0;
  uint8_t Attribute() const { return bytes[21]; }
  uint16_t Date() const { return static_cast<uint16_t>(bytes[24] | bytes[25] << 8); }
  uint32_t Size() const;
  std::string Name() const;  // zero-terminated at offset 30
};
constexpr uint8_t kAttrDirectory = 0x10;

// A line-end byte of a file read on a channel: its 1-based position and the
// byte, CR or LF.
struct LineEndMark {
  int32_t pos;
  char byte;
};

namespace dos_detail {
// The window of the binary channel that the last block was read from, as far
// as the file goes in it; channel 0 when none. Whatever may move or refill a
// channel's window forgets it.
struct LentWindow {
  int channel = 0;
  const char* data = nullptr;
  int64_t start = 0, end = 0;  // 0-based file offsets it covers
  int64_t* pos = nullptr;      // the channel's read position
};
}  // namespace dos_detail

class Dos {
 public:
  Dos(Machine& m, Console& console);
  ~Dos();

  // --- error rules --------------------------------------------------------
  // Installs a rule for the lifetime of the scope (a routine's run).
  class RuleScope {
   public:
    RuleScope(Dos& dos, ErrorRule rule);
    ~RuleScope();
    RuleScope(const RuleScope&) = delete;
    RuleScope& operator=(const RuleScope&) = delete;

   private:
    Dos& dos_;
    ErrorRule previous_;
  };
  // Report error n to the installed rule; throws DosError without one.
  Resume Raise(int n);
  // While one lives, the service's errors that no rule handles name this
  // file, directory or program.
  class Subject {
   public:
    Subject(Dos& dos, std::string_view name);
    ~Subject();
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

   private:
    Dos& dos_;
    std::string previous_;
  };

  // --- files on channels ------------------------------------------------------
  int FreeFile();
  void Open(const std::string& dos_name, FileMode mode, int channel);
  void Close(int channel);
  void CloseAll();
  // Next item ending at a comma or a line end, leading blanks skipped.
  std::string InputField(int channel);
  int16_t InputInteger(int channel);
  // Next whole line without its CR LF.
  std::string LineInput(int channel);
  // The same into line, keeping its room (for a program that reads many).
  void LineInput(int channel, std::string& line);
  bool Eof(int channel);
  int32_t Lof(int channel);
  // n bytes from 1-based byte position pos; bytes past the end read as blanks.
  std::string ReadBlock(int channel, int32_t pos, int n);
  // The same read without a fresh string: bytes views the n bytes (in the
  // channel's window where they lie in it), valid until the next call on the
  // channels; the number of the file's own bytes among them, the rest being
  // blanks (all blanks, and 0, when the read failed). A block within the
  // window that the last block came from is lent at once.
  int ReadBlock(int channel, int32_t pos, int n, std::string_view& bytes) {
    const int64_t at = static_cast<int64_t>(pos) - 1;
    if (channel == lent_.channel && at >= lent_.start && n >= 0 && at + n <= lent_.end) {
      bytes = std::string_view(lent_.data + (at - lent_.start), static_cast<size_t>(n));
      *lent_.pos = at + n;
      return n;
    }
    return ReadBlockChecked(channel, pos, n, bytes);
  }
  // The line-end bytes of a file read in its Shift-JIS form, open for binary
  // reading on channel, from 1-based position pos on as far as the channel
  // looks at once (a segment, measured rather than converted where its text
  // allows), appended to ends; returns one past the last position looked at,
  // pos when pos lies at or past the end and for a file read as it is, whose
  // block reads cost no more. Block reads of the same bytes find the same
  // line ends; this finds them many lines at a time, for a program that
  // indexes a file's lines. A segment with a line longer than `longest` bytes
  // is converted rather than measured, since the program reads that line.
  int32_t LineEnds(int channel, int32_t pos, int longest, std::vector<LineEndMark>& ends);
  void Write(int channel, std::string_view text, bool new_line = true);

  // --- directories and drives --------------------------------------------------
  // First name matching a wild-card pattern, upper case; "" when none.
  std::string Dir(const std::string& pattern);
  std::string DirNext();
  // Interrupt 21h functions 4Eh / 4Fh into a 43-byte record (CX = 00FFh).
  bool FindFirst(const std::string& pattern, FindRecord& record);
  bool FindNext(FindRecord& record);
  char CurrentDrive() const;
  // The current directory of a drive (0 = the current one), as "C:\DIR".
  std::string CurrentDirectory(char drive = 0) const;
  void ChangeDirectory(const std::string& dos_path);
  void ChangeDrive(char drive);
  // Host path of a DOS path; "" when it cannot name a file (bad name).
  std::string HostPath(const std::string& dos_path) const;
  // DOS path of a host path; "" when no drive reaches it.
  std::string DosPath(const std::string& host_path) const;

  // --- character devices ---------------------------------------------------------
  // The control string of a device opened on channel (IOCTL read).
  std::string IoctlRead(int channel);

  // --- programs --------------------------------------------------------------------
  // Run a command line through the interpreter and wait; the exit status.
  int Shell(const std::string& command_line);
  // The lines the interpreter itself printed for the last command line (a
  // built-in command's messages, "Bad command or file name"), nothing else
  // that is on the screen.
  const std::vector<std::string>& ShellMessages() const;
  // Where command lines go first; nullptr (the default) for none.
  void SetCommandCapture(CommandCapture* capture);
  // End this program and start another program file by its DOS name, with the
  // hand-over block carried over. Does not return.
  [[noreturn]] void Chain(const std::string& dos_program);
  // What Chain would start, for a caller that carries the start out itself
  // (the main program's stand-in); nullopt when the file is not found.
  std::optional<ProgramStart> PrepareStart(const std::string& dos_program);
  // End the program at once.
  [[noreturn]] void End(int exit_code = 0);
  HandOverBlock& HandOver();

 private:
  struct Services;
  friend struct DosInternals;
  int ReadBlockChecked(int channel, int32_t pos, int n, std::string_view& bytes);

  dos_detail::LentWindow lent_;  // the fast path of ReadBlock, kept by the channels
  std::unique_ptr<Services> services_;
};

}  // namespace platform
