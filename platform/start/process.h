// Program starts of a real process: the block (and the screen) this process
// was started with, the replacement of this process by another program file,
// and the directory that file begins in.
#pragma once
#include <functional>
#include <string>

#include "platform/start/handover.h"

namespace platform {

HandOverBlock ReceivedHandOver();

// What a program start carries besides the block.
struct StartOptions {
  // The screen for the next program of the suite (EncodeScreen's bytes), ""
  // for none; it travels in a private file of its own, like the block.
  std::string screen;
  // Gives the terminal back after all: called when the start fails (before
  // the failure is reported), or when a screen was to be carried to a
  // program that cannot take it.
  std::function<void()> give_back;
};
[[noreturn]] void ExecProgram(const std::string& host_path, const HandOverBlock& block,
                              const StartOptions& options = {});
// The screen the previous program carried, "" when none; read once and
// removed, with the same checks as the block's file.
std::string ReceivedScreen();
// The host directory the next started program begins in.
void SetStartDirectory(const std::string& host_dir);
// Changes to that directory, as a program start does (nothing when none was
// set or it cannot be entered: the program then begins where this one is).
void EnterStartDirectory();

}  // namespace platform
