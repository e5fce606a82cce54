/*
 * Queues the program's bytes and hands them to the destination, one job at a time. Send opens the
 * job, Deliver passes on what is taken, and Finish drains the queue, closes the destination and
 * then asks for its end. A failure stays in fault_ until the job is over; the blocking calls loop
 * over Finish and Wait.
 */
#include "platform/machine/printer_port.h"

#include <poll.h>

#include <chrono>

#include "platform/machine/backend.h"

namespace platform {

namespace {
// Bytes are handed on in pieces of this size at the latest.
constexpr size_t kPiece = 4096;
// The longest wait for the destination before keys are read again.
constexpr int kWaitMs = 20;
// A job still open when the port goes is given this long to end.
constexpr auto kLastJobTime = std::chrono::seconds(5);
}  // namespace

// Only binds the reference: Machine sets its pointer after building the port, and with no job open
// SetDestination does not read it.
PrinterPort::PrinterPort(Backend*& backend) : backend_(backend) { SetDestination(nullptr); }

PrinterPort::~PrinterPort() { EndLastJob(); }

void PrinterPort::EndLastJob() {
  auto deadline = std::chrono::steady_clock::now() + kLastJobTime;
  std::string result;
  while (open_ && !Finish(result) && std::chrono::steady_clock::now() < deadline) Wait();
  Abandon();
}

void PrinterPort::Send(uint8_t byte) {
  ++generation_;
  if (!open_) {
    open_ = true;
    ending_ = false;
    fault_ = destination_->Open();
  }
  if (!fault_.empty()) return;
  pending_ += static_cast<char>(byte);
  if (pending_.size() >= kPiece) Deliver();
}

uint16_t PrinterPort::Sense() {
  backend_->Poll(false);
  if (open_)
    unready_ = fault_;
  else
    unready_ = destination_->Unready();
  return unready_.empty() ? 0x0100 : 0x0000;
}

std::string PrinterPort::Deliver() {
  if (fault_.empty() && !pending_.empty()) {
    size_t taken = 0;
    fault_ = destination_->Write(pending_, taken);
    // A failure drops the whole queue, which lets Finish go on to Close. Otherwise only the taken
    // part goes: 4096 bytes with 1000 taken leave 3096.
    pending_.erase(0, fault_.empty() ? taken : pending_.size());
  }
  return fault_;
}

bool PrinterPort::Behind() const {
  return open_ && !ending_ && fault_.empty() && pending_.size() >= kPiece;
}

void PrinterPort::Wait() {
  ++generation_;
  if (backend_) backend_->Present();
  pollfd p = destination_->WaitOn();
  // Poll then gets no descriptor and just sleeps for kWaitMs, where a ready one would make it
  // return at once.
  if (open_ && !ending_ && pending_.empty()) p.fd = -1;  // nothing to wait for
  poll(&p, p.fd >= 0 ? 1 : 0, kWaitMs);
}

bool PrinterPort::Finish(std::string& result) {
  result.clear();
  if (!open_) return true;
  std::string closed;
  if (!ending_) {
    Deliver();
    if (fault_.empty() && !pending_.empty()) return false;  // still going out
    ending_ = true;
    closed = destination_->Close();
  } else {
    closed = destination_->Finish();
  }
  if (closed == PrinterDestination::kEnding) return false;
  // An earlier failure of the job outranks what Close or Finish reports.
  result = fault_.empty() ? closed : fault_;
  fault_.clear();
  open_ = ending_ = false;
  return true;
}

void PrinterPort::Abandon() {
  if (!open_) return;
  pending_.clear();
  destination_->Cancel();
  fault_.clear();
  open_ = ending_ = false;
}

std::string PrinterPort::EndJob() {
  std::string result;
  while (!Finish(result)) Wait();
  return result;
}

void PrinterPort::SetDestination(std::unique_ptr<PrinterDestination> destination) {
  EndLastJob();
  memory_ = nullptr;
  if (!destination) {
    auto memory = std::make_unique<MemoryPrinter>();
    memory_ = memory.get();
    destination = std::move(memory);
  }
  destination_ = std::move(destination);
}

}  // namespace platform
