// The printer BIOS, and the host destination its bytes go to.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/machine/printer_destination.h"

namespace platform {

class Backend;

// Printer BIOS (interrupt 1Ah). The PC-9801 knew no print jobs; a host
// destination does: the first byte sent after the end of a job opens the
// destination for a new one, and EndJob closes it, so that one print run is
// one open..close of the destination. Until a destination is set, the port
// prints into a MemoryPrinter of its own (the headless machine's printer).
class PrinterPort {
 public:
  explicit PrinterPort(Backend*& backend);
  ~PrinterPort();  // a job still open is ended
  PrinterPort(const PrinterPort&) = delete;
  PrinterPort& operator=(const PrinterPort&) = delete;

  // Function 11h: send one byte. After a failure of the job the bytes go
  // nowhere until the job ends. Never waits: bytes the destination does not
  // take yet are kept.
  void Send(uint8_t byte);
  // Function 12h: AX = 0100h when the destination can take a job now (or
  // the open job goes well), else 0; Unready() then says why.
  uint16_t Sense();
  const std::string& Unready() const { return unready_; }

  // Hands on what the destination takes now; what failed in the running
  // job, "" while it goes well.
  std::string Deliver();
  // The destination is behind: a piece of the job waits for it. A program
  // should not send more, but Wait and read its keys.
  bool Behind() const;
  // Waits a moment for the destination (or its end) to move on; the screen
  // is shown first.
  void Wait();
  // One step of ending the running job, without waiting: true when it is
  // over, result then "" or what failed in it.
  bool Finish(std::string& result);
  // Esc: the job ends now; bytes still waiting and an end still running
  // (spooling, rendering) are dropped.
  void Abandon();
  // Ends the running job, waiting for it (nothing when none runs); "" or
  // what failed in it.
  std::string EndJob();
  bool JobOpen() const { return open_; }
  // Bumped with every byte sent and every wait for the destination; back
  // ends compare it to tell a printing program from one that waits for
  // input.
  uint64_t Generation() const { return generation_; }

  // Replaces the destination (ending a job still open).
  void SetDestination(std::unique_ptr<PrinterDestination> destination);
  // The same, keeping a view of the concrete destination (tests).
  template <typename D>
  D& Use(std::unique_ptr<D> destination) {
    D& d = *destination;
    SetDestination(std::move(destination));
    return d;
  }
  // The port's own memory printer while no destination was set, else null.
  MemoryPrinter* Memory() { return memory_; }

 private:
  // A job still open when the destination goes: a short while to end it,
  // then it is abandoned.
  void EndLastJob();

  Backend*& backend_;
  std::unique_ptr<PrinterDestination> destination_;
  MemoryPrinter* memory_ = nullptr;
  std::string pending_;  // sent, not yet handed on
  std::string fault_;
  std::string unready_;
  bool open_ = false;
  bool ending_ = false;  // Close was called; Finish is asked
  uint64_t generation_ = 0;
};

}  // namespace platform
