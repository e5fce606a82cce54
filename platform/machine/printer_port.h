// The printer BIOS.
#pragma once
#include <cstdint>
#include <vector>

namespace platform {

class Backend;

// Printer BIOS (interrupt 1Ah): every byte sent is kept for the back end.
class PrinterPort {
 public:
  explicit PrinterPort(Backend*& backend) : backend_(backend) {}
  // Function 11h: send one byte.
  void Send(uint8_t byte);
  // Function 12h: AX = 0100h when ready.
  uint16_t Sense();
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  void SetReady(bool ready) { ready_ = ready; }
  void ClearBytes() { bytes_.clear(); }

 private:
  Backend*& backend_;
  std::vector<uint8_t> bytes_;
  bool ready_ = true;
};

}  // namespace platform
