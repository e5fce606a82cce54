// Program starts of a real process: the block this process was started with,
// the replacement of this process by another program file, and the directory
// that file begins in.
#pragma once
#include <string>

#include "platform/dos/handover.h"

namespace platform {

HandOverBlock ReceivedHandOver();
[[noreturn]] void ExecProgram(const std::string& host_path, const HandOverBlock& block);
// The host directory the next started program begins in.
void SetStartDirectory(const std::string& host_dir);

}  // namespace platform
