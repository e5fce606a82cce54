// The host destinations behind MakePrinterDestination, one per form of the
// setting.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/printing/printer_destination.h"

namespace platform::printing {

// Each job appended to the file; created when missing.
std::unique_ptr<PrinterDestination> MakeFileDestination(const std::string& path);
// Each job written to an existing character device (never created).
std::unique_ptr<PrinterDestination> MakeDeviceDestination(const std::string& path);
// Each job handed to the spooler's lp client as one raw job; queue "" is the
// default printer.
std::unique_ptr<PrinterDestination> MakeSpoolerDestination(const std::string& queue);

// All bytes through write(2), retried after interruptions, with SIGPIPE held
// off (a reader that went away is an error, not the end of the program).
// "" or "what: reason".
std::string WriteAllBytes(int fd, std::string_view bytes, const std::string& what);
// "what: strerror(errno)".
std::string SystemError(const std::string& what);

}  // namespace platform::printing
