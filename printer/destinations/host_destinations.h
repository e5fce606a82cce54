// The host destinations behind MakePrinterDestination, one per form of the
// setting, and what they share.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/printer_destination.h"

namespace platform::printing {

// Each job appended to the file; created when missing.
std::unique_ptr<PrinterDestination> MakeFileDestination(const std::string& path);
// Each job written to an existing character device (never created).
std::unique_ptr<PrinterDestination> MakeDeviceDestination(const std::string& path);
// Each job handed to the spooler's lp client as one raw job; queue "" is the
// default printer.
std::unique_ptr<PrinterDestination> MakeSpoolerDestination(const std::string& queue);
// One PDF per job, at PATH or, when that file exists, at PATH with a number
// added to its name ("job.pdf", "job-1.pdf", ...); no file is overwritten.
// The job is rendered at its end by velk-pdf, beside the running program.
std::unique_ptr<PrinterDestination> MakePdfDestination(const std::string& path);

// What write(2) takes now of bytes (taken: how many), retried after
// interruptions, with SIGPIPE held off (a reader that went away is an error,
// not the end of the program). "" or "what: reason".
std::string WriteSome(int fd, std::string_view bytes, size_t& taken, const std::string& what);
// "what: strerror(errno)".
std::string SystemError(const std::string& what);
std::string DirectoryOf(const std::string& path);
// Why a file could not be made at path now, in one short line; "" when it
// can (the directory is there and writable, the name not too long).
std::string CannotMakeIn(const std::string& path);
// Whether path still names the file of st (same device and inode).
bool StillNames(const std::string& path, const struct stat& st);

// A program a destination hands its job to (the spooler client, the
// renderer), run directly, no shell, no terminal; nothing waits for it.
class PrintProgram {
 public:
  PrintProgram() = default;
  PrintProgram(const PrintProgram&) = delete;
  PrintProgram& operator=(const PrintProgram&) = delete;
  ~PrintProgram() { Stop(); }

  // Starts the program file path with args (args[0] its name), in_fd and
  // out_fd its standard input and output (-1: /dev/null; out_fd -2: read
  // back with its standard error). "" or why it could not start.
  std::string Start(const std::string& path, std::vector<std::string> args, int in_fd, int out_fd,
                    const std::string& name);
  bool Running() const { return pid_ > 0; }
  // Without waiting: true once the program has ended; result then "" for
  // status 0, else the first line it wrote or, when none, how it ended.
  bool Ended(std::string& result);
  // What it wrote (standard error, and standard output when read back).
  const std::string& Said() const { return said_; }
  // Readable when there is news (it ended, or wrote something).
  int Fd() const { return pidfd_ >= 0 ? pidfd_ : fd_; }
  // Ends it (SIGTERM, then SIGKILL) and waits for it.
  void Stop();

 private:
  void Drain();
  void Release();
  int pid_ = -1;
  int fd_ = -1;     // its standard error
  int pidfd_ = -1;  // readable once it has ended (where the system has them)
  std::string name_, said_;
};

// Runs a program and waits at most timeout_ms for it (then stops it): ""
// when it ended with status 0; said: what it wrote.
std::string RunBriefly(const std::string& path, std::vector<std::string> args, int timeout_ms,
                       std::string& said);

}  // namespace platform::printing
