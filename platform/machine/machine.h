// The emulated PC-9801: the devices the programs touch (text VRAM and cursor,
// graphics plane, keyboard BIOS, mouse driver, printer port, converter,
// clock) as plain objects without I/O. A back end (terminal or headless)
// mirrors the screen and feeds the input devices; see backend.h. The DOS
// services sit on top of the machine (platform/system.h).
#pragma once
#include <memory>

#include "platform/machine/clock.h"
#include "platform/machine/converter.h"
#include "platform/machine/graphics_plane.h"
#include "platform/machine/keyboard_bios.h"
#include "platform/machine/mouse_driver.h"
#include "platform/machine/printer_port.h"
#include "platform/machine/text_vram.h"

namespace platform {

class Backend;

// The register the converter's interrupt takes and answers.
struct Registers {
  uint16_t ax = 0;
};

// The whole machine.
class Machine {
 public:
  explicit Machine(Backend* backend);
  virtual ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  TextVram vram;
  TextCursor cursor;
  GraphicsPlane graphics;
  KeyboardBios keyboard{backend_};
  MouseDriver mouse{backend_};
  PrinterPort printer{backend_};
  std::unique_ptr<Converter> converter;
  Clock clock;

  Backend& backend() { return *backend_; }
  // Software interrupt 6Fh (ATOK-type converter); does nothing without one.
  void Int6F(Registers& r);

 private:
  Backend* backend_;
};

// The machine the running program uses. Program entry points and tests bind
// one with MachineScope; toolkit and program code reach it through machine().
Machine& machine();
class MachineScope {
 public:
  explicit MachineScope(Machine& m);
  ~MachineScope();
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;

 private:
  Machine* previous_;
};

}  // namespace platform
