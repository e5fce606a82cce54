// The seam between the emulated machine and the world: a back end mirrors the
// text VRAM and graphics plane to the user and feeds the keyboard BIOS and the
// mouse driver. Two exist: the terminal (real use) and the headless one (tests).
#pragma once
#include <optional>
#include <string>

namespace platform {

class Machine;

// Thrown by a back end whose scripted input has run out while the program
// keeps waiting for input (the headless one); it ends the run.
struct ScriptEnded {};

class Backend {
 public:
  virtual ~Backend() = default;
  // Called once by the machine that uses this back end.
  virtual void Attach(Machine& m) { machine_ = &m; }

  // Every input service (key sense and take, shift byte, mouse poll) calls
  // Poll first, so pending input reaches the devices. idle is true when the
  // program found nothing to do on its last poll and is spinning; a back end
  // may then block for a short while (the programs poll by design).
  virtual void Poll(bool idle) = 0;
  // A waiting key read found the buffer empty: block until input arrives.
  virtual void WaitInput() { Poll(true); }
  // The screen changed and the program is about to wait: show it.
  virtual void Present() {}
  virtual void Bell() {}

  // An outside program is about to run on the real terminal / has ended.
  virtual void Suspend() {}
  virtual void Resume() {}
  // Give the terminal back for good (program start, end, fatal error).
  virtual void Restore() {}

  // A command line on its way to the interpreter. The headless back end
  // records it and may answer with an exit status instead of running it.
  virtual std::optional<int> CaptureCommand(const std::string& /*dos_command_line*/) {
    return std::nullopt;
  }

 protected:
  Machine* machine_ = nullptr;
};

}  // namespace platform
