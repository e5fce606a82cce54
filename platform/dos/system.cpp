/*
 * Free functions reach the console and DOS services through one global pointer, which a
 * SystemScope sets and later puts back.
 */
#include "platform/dos/system.h"

#include <cstdlib>

namespace platform {

namespace {
System* g_current = nullptr;

System& Current() {
  if (!g_current) std::abort();  // a program ran without a system bound
  return *g_current;
}
}  // namespace

System::System(Backend* backend, CommandCapture* commands) : Machine(backend) {
  dos_.SetCommandCapture(commands);
}
System::~System() = default;

System& bound_system() { return Current(); }
Console& console() { return Current().console(); }
Dos& dos() { return Current().dos(); }

// Scopes may nest but must end in reverse order, since each restores the pointer it found, null
// for the outermost.
SystemScope::SystemScope(System& s) : machine_(s), previous_(g_current) { g_current = &s; }
SystemScope::~SystemScope() { g_current = previous_; }

}  // namespace platform
