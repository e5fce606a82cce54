#include "platform/machine/printer_port.h"

#include "platform/machine/backend.h"

namespace platform {

namespace {
// Bytes are handed on in pieces of this size at the latest.
constexpr size_t kPiece = 4096;
}  // namespace

PrinterPort::PrinterPort(Backend*& backend) : backend_(backend) { SetDestination(nullptr); }

PrinterPort::~PrinterPort() { EndJob(); }

void PrinterPort::Send(uint8_t byte) {
  ++generation_;
  if (!open_) {
    open_ = true;
    fault_ = destination_->Open();
  }
  if (!fault_.empty()) return;
  pending_ += static_cast<char>(byte);
  if (pending_.size() >= kPiece) Deliver();
}

uint16_t PrinterPort::Sense() {
  backend_->Poll(false);
  bool ready = open_ ? fault_.empty() : destination_->Ready();
  return ready ? 0x0100 : 0x0000;
}

std::string PrinterPort::Deliver() {
  if (fault_.empty() && !pending_.empty()) fault_ = destination_->Write(pending_);
  pending_.clear();
  return fault_;
}

std::string PrinterPort::EndJob() {
  if (!open_) return "";
  Deliver();
  std::string closed = destination_->Close();
  std::string fault = fault_.empty() ? closed : fault_;
  fault_.clear();
  open_ = false;
  return fault;
}

void PrinterPort::SetDestination(std::unique_ptr<PrinterDestination> destination) {
  EndJob();
  memory_ = nullptr;
  if (!destination) {
    auto memory = std::make_unique<MemoryPrinter>();
    memory_ = memory.get();
    destination = std::move(memory);
  }
  destination_ = std::move(destination);
}

}  // namespace platform
