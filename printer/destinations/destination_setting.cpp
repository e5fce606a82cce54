// VELK_PRINTER: which destination the printer port sends to.
#include <cstdlib>

#include "platform/host/settings.h"
#include "printer/destinations/host_destinations.h"
#include "printer/destinations/printer_destinations.h"

namespace platform {

namespace {

// A setting that names nothing: never ready, and Open says why; the short
// reason goes under the readiness window.
class NoDestination : public PrinterDestination {
 public:
  NoDestination(std::string why, std::string short_reason)
      : why_(std::move(why)), short_(std::move(short_reason)) {}
  std::string Unready() override { return short_; }
  std::string Open() override { return why_; }
  std::string Write(std::string_view, size_t& taken) override {
    taken = 0;
    return why_;
  }
  std::string Close() override { return ""; }

 private:
  std::string why_, short_;
};

bool Strip(std::string_view& s, std::string_view prefix) {
  if (s.substr(0, prefix.size()) != prefix) return false;
  s.remove_prefix(prefix.size());
  return true;
}

}  // namespace

std::unique_ptr<PrinterDestination> MakePrinterDestination(std::string_view setting,
                                                           std::string& error) {
  error.clear();
  std::string_view rest = setting;
  if (Strip(rest, settings::kPrinterFile) && !rest.empty())
    return printing::MakeFileDestination(std::string(rest));
  rest = setting;
  if (Strip(rest, settings::kPrinterDevice) && !rest.empty())
    return printing::MakeDeviceDestination(std::string(rest));
  rest = setting;
  if (Strip(rest, settings::kPrinterSpooler))
    return printing::MakeSpoolerDestination(std::string(rest));
  rest = setting;
  if (Strip(rest, settings::kPrinterPdf) && !rest.empty())
    return printing::MakePdfDestination(std::string(rest));
  error = std::string(settings::kPrinter) + "=" + std::string(setting) +
          ": not one of file:PATH, device:PATH, lp: or lp:QUEUE (or pdf:PATH)";
  return std::make_unique<NoDestination>(
      error, "unknown " + std::string(settings::kPrinter) + " \"" + std::string(setting) + "\"");
}

std::unique_ptr<PrinterDestination> PrinterDestinationFromEnvironment(std::string& error) {
  const char* v = std::getenv(settings::kPrinter);
  if (v && *v) return MakePrinterDestination(v, error);
  error.clear();
  std::string home = settings::SuiteHome();
  // No home is known (HOME unset, no password entry): no PRINTER.OUT at the
  // root of the file system.
  if (home.empty())
    return std::make_unique<NoDestination>(
        "no home directory is known: set VELK_HOME or VELK_PRINTER", "no home directory");
  return printing::MakeFileDestination(home + "/" + settings::kDefaultPrinterFile);
}

}  // namespace platform
