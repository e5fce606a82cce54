// A printer that keeps every job in memory.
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
  current.clear();
  return "";
}

std::string MemoryPrinter::Write(std::string_view bytes) {
  if (fail_after >= 0 && static_cast<long>(current.size() + bytes.size()) > fail_after) {
    auto room = static_cast<size_t>(fail_after);
    if (current.size() < room) current.append(bytes.substr(0, room - current.size()));
    return "the printer went away";
  }
  current.append(bytes);
  return "";
}

std::string MemoryPrinter::Close() {
  if (!open) return "";
  jobs.push_back(std::move(current));
  current.clear();
  open = false;
  return close_error;
}

}  // namespace platform
