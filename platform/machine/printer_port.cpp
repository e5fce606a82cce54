#include "platform/machine/printer_port.h"

#include "platform/backend.h"

namespace platform {

void PrinterPort::Send(uint8_t byte) { bytes_.push_back(byte); }

uint16_t PrinterPort::Sense() {
  backend_->Poll(false);
  return ready_ ? 0x0100 : 0x0000;
}

}  // namespace platform
