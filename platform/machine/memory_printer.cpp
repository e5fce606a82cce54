// A printer that keeps every job in memory.
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/machine/printer_destination.h"

namespace platform {

std::string MemoryPrinter::All() const {
  std::string all;
  for (const std::string& j : jobs) all += j;
  return all + current;
}

std::string MemoryPrinter::Open() {
  if (!ready) return "the printer is off line";
  open = true;
  cancelled = false;
  current.clear();
  return "";
}

std::string MemoryPrinter::Write(std::string_view bytes, size_t& taken) {
  taken = 0;
  // A write that would pass the limit is cut there: with fail_after 10, 8 bytes held and 5 sent, 2
  // are kept and the write fails, taken staying 0.
  if (fail_after >= 0 && static_cast<long>(current.size() + bytes.size()) > fail_after) {
    auto room = static_cast<size_t>(fail_after);
    if (current.size() < room) current.append(bytes.substr(0, room - current.size()));
    return "the printer went away";
  }
  if (stall_after >= 0) {
    auto room = static_cast<size_t>(stall_after);
    // With stall_after 10 and 8 bytes held, 5 sent are cut to 2; once 10 are held the write
    // succeeds with taken 0.
    bytes = bytes.substr(0, current.size() < room ? room - current.size() : 0);
  }
  current.append(bytes);
  taken = bytes.size();
  return "";
}

std::string MemoryPrinter::Close() {
  // Without an open job nothing is recorded, so a repeated Close adds no empty job.
  if (!open) return "";
  jobs.push_back(std::move(current));
  current.clear();
  open = false;
  return close_error;
}

void MemoryPrinter::Cancel() {
  Close();
  cancelled = true;
}

MemoryPrinter::~MemoryPrinter() {
  if (wake_fd_ >= 0) close(wake_fd_);
}

pollfd MemoryPrinter::WaitOn() const {
  // The counter starts at 1, so the descriptor polls as readable at once. It is made on first use,
  // hence mutable, and closed by the destructor.
  if (wake_fd_ < 0) wake_fd_ = eventfd(1, EFD_CLOEXEC);
  return {wake_fd_, POLLIN, 0};
}

namespace {

void WaitFor(const PrinterDestination& d) {
  pollfd p = d.WaitOn();
  if (p.fd >= 0)
    poll(&p, 1, 100);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace

std::string CloseAndWait(PrinterDestination& d) {
  std::string r = d.Close();
  while (r == PrinterDestination::kEnding) {
    WaitFor(d);
    r = d.Finish();
  }
  return r;
}

std::string WriteAndWait(PrinterDestination& d, std::string_view bytes) {
  while (!bytes.empty()) {
    size_t taken = 0;
    std::string e = d.Write(bytes, taken);
    if (!e.empty()) return e;
    bytes.remove_prefix(taken);
    // No error and nothing taken means a stall; without this wait the loop would spin.
    if (taken == 0) WaitFor(d);
  }
  return "";
}

}  // namespace platform
