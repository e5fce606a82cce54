// The host destinations behind MakePrinterDestination, one per form of the
// setting.
#pragma once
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

// All bytes through write(2), retried after interruptions, with SIGPIPE held
// off (a reader that went away is an error, not the end of the program).
// "" or "what: reason".
std::string WriteAllBytes(int fd, std::string_view bytes, const std::string& what);
// "what: strerror(errno)".
std::string SystemError(const std::string& what);
// Runs the program file path with args (args[0] its name) directly, no
// shell, in_fd and out_fd its standard input and output (-1: /dev/null), and
// waits. "" when it ended with status 0, else the first line it wrote to its
// standard error or, when it wrote none, how it ended ("NAME ended with ...").
std::string RunPrintProgram(const std::string& path, std::vector<std::string> args, int in_fd,
                            int out_fd, const std::string& name);

}  // namespace platform::printing
