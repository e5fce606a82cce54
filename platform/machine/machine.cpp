/*
 * Ties the devices to one back end and keeps the current machine in a global that scopes set and
 * restore, so nested scopes must end in reverse order.
 */
#include "platform/machine/machine.h"

#include <cstdlib>

#include "platform/machine/backend.h"

namespace platform {

Machine::Machine(Backend* backend) : backend_(backend) { backend_->Attach(*this); }

Machine::~Machine() = default;

void Machine::Int6F(Registers& r) {
  if (converter) converter->Int6F(r.ax);
}

namespace {
Machine* g_current = nullptr;
}

Machine& machine() {
  if (!g_current) std::abort();  // a program ran without a machine bound
  return *g_current;
}

MachineScope::MachineScope(Machine& m) : previous_(g_current) { g_current = &m; }
MachineScope::~MachineScope() { g_current = previous_; }

}  // namespace platform
