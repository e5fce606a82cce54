// The emulated PC-9801 with MS-DOS loaded: the machine's devices, and the
// console and DOS services that sit on top of them. Program entry points and
// tests bind one with SystemScope; toolkit and program code reach its parts
// through machine(), console() and dos().
#pragma once
#include <concepts>

#include "platform/dos/console.h"
#include "platform/dos/dos.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"

namespace platform {

class System : public Machine {
 public:
  // commands, when given, sees every command line before the interpreter
  // runs it (tests).
  explicit System(Backend* backend, CommandCapture* commands = nullptr);
  // A test harness that is a back end and a command capture at once
  // (platform::Headless) serves as both.
  template <class Harness>
  requires std::derived_from<Harness, Backend> && std::derived_from<Harness, CommandCapture>
  explicit System(Harness* harness)
      : System(static_cast<Backend*>(harness), static_cast<CommandCapture*>(harness)) {}
  ~System() override;

  Console& console() { return console_; }
  Dos& dos() { return dos_; }

 private:
  Console console_{*this};
  Dos dos_{*this, console_};
};

// The bound system and its services.
System& bound_system();
Console& console();
Dos& dos();

class SystemScope {
 public:
  explicit SystemScope(System& s);
  ~SystemScope();
  SystemScope(const SystemScope&) = delete;
  SystemScope& operator=(const SystemScope&) = delete;

 private:
  MachineScope machine_;
  System* previous_;
};

}  // namespace platform
