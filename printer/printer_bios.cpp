// The printer BIOS calls (interrupt 1Ah) and the end of a host print job.
#include "platform/machine/machine.h"
#include "printer/printer.h"

namespace printer {

// Only the low eight bits go out: 0x141 is sent as 0x41, and -1 as 0xFF.
void PrinterSendByte(int byte) {
  platform::machine().printer.Send(static_cast<uint8_t>(byte & 0xFF));
}

int PrinterReady() {
  uint16_t ax = platform::machine().printer.Sense();
  // The whole 16-bit answer must match, so 0x0101 is not ready: like every nonzero value other
  // than 0x0100, it gives 0.
  if (ax == 0x0100) return 1;
  return ax == 0 ? -1 : 0;
}

std::string PrinterFault() { return platform::machine().printer.Deliver(); }

std::string PrinterUnready() { return platform::machine().printer.Unready(); }

bool PrinterBehind() { return platform::machine().printer.Behind(); }

void PrinterWait() { platform::machine().printer.Wait(); }

bool PrinterFinish(std::string& why) { return platform::machine().printer.Finish(why); }

void PrinterAbandon() { platform::machine().printer.Abandon(); }

std::string PrinterEndJob() { return platform::machine().printer.EndJob(); }

}  // namespace printer
