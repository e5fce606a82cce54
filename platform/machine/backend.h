// The seam between the emulated machine and the world: a back end mirrors the
// text VRAM and graphics plane to the user and feeds the keyboard BIOS and the
// mouse driver. The terminal one is for real use, the headless one for tests,
// and NullBackend for products that need the DOS services without a screen.
#pragma once
#include <string>
#include <vector>

namespace platform {

class Machine;

// An outside program to run: its program file, its arguments (without the
// program itself) and the host directory it runs in.
struct HostCommand {
  std::string program;
  std::vector<std::string> args;
  std::string dir;
};

// Thrown by a back end whose scripted input has run out while the program
// keeps waiting for input (the headless one); it ends the run.
struct ScriptEnded {};

class Backend {
 public:
  virtual ~Backend() = default;
  // Called once by the machine that uses this back end.
  virtual void Attach(Machine& m) { machine_ = &m; }

  // Every input service (key sense and take, shift byte, mouse poll) calls
  // Poll first, so pending input reaches the devices. idle is true for a key
  // sense that found nothing and a mouse position poll; a back end may block
  // in one until input arrives, but only when the program has done nothing
  // since its previous idle poll (the programs poll by design).
  virtual void Poll(bool idle) = 0;
  // A waiting key read found the buffer empty: block until input arrives.
  virtual void WaitInput() { Poll(true); }
  // The screen changed and the program is about to wait: show it.
  virtual void Present() {}
  virtual void Bell() {}
  // Puts UTF-8 text on the user's clipboard, where the back end has one.
  virtual void SetClipboard(const std::string& /*utf8*/) {}

  // Runs an outside program and waits for it: its exit status, 128 + the
  // signal that ended it, or -1 when it could not be started. By default it
  // runs on this process's own terminal, between Suspend and Resume.
  virtual int RunCommand(const HostCommand& command);
  // An outside program is about to run on the real terminal / has ended.
  virtual void Suspend() {}
  virtual void Resume() {}
  // Give the terminal back for good (program start, end, fatal error).
  virtual void Restore() {}

 protected:
  Machine* machine_ = nullptr;
};

// No screen and no input: nothing is shown, and a program that waits for a
// key ends its run (ScriptEnded), since none will ever come.
class NullBackend final : public Backend {
 public:
  void Poll(bool /*idle*/) override {}
  void WaitInput() override { throw ScriptEnded{}; }
};

}  // namespace platform
