// Inside the DOS services: the services behind the Dos facade, each its own
// class over the ones below it.
#pragma once
#include "platform/dos/dos.h"
#include "platform/dos/dos_channels.h"
#include "platform/dos/dos_directories.h"
#include "platform/dos/dos_drives.h"
#include "platform/dos/dos_errors.h"
#include "platform/dos/dos_programs.h"
#include "platform/dos/dos_shell.h"

namespace platform {

struct Dos::Services {
  Services(Machine& m, Console& console, dos_detail::LentWindow& lent)
      : drives(errors),
        directories(drives, errors),
        channels(drives, errors, m, lent),
        shell(drives, m, console),
        starts(drives, errors) {}

  ErrorRules errors;
  Drives drives;
  Directories directories;
  Channels channels;
  CommandInterpreter shell;
  ProgramStarts starts;
};

// The services of a Dos, for the tests and benchmarks that look inside (the
// read counters of the channels, for one).
struct DosInternals {
  static Channels& ChannelsOf(Dos& dos) { return dos.services_->channels; }
};

}  // namespace platform
