// The host destinations of the printer port's bytes, chosen by VELK_PRINTER.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/machine/printer_destination.h"

namespace platform {

// The destination a VELK_PRINTER value names (the forms are in platform/host/settings.h).
// A value of no known form gives a destination that is never ready; error
// then says why.
std::unique_ptr<PrinterDestination> MakePrinterDestination(std::string_view setting,
                                                           std::string& error);
// The destination of the environment's VELK_PRINTER.
std::unique_ptr<PrinterDestination> PrinterDestinationFromEnvironment(std::string& error);

}  // namespace platform
