/*
 * Turns the ways a program body can stop into one Outcome. The body signals its end by throwing:
 * each of the four exception types caught here fills in its own fields, while a plain return keeps
 * the defaults, kEnded with exit code 0. After any of these endings the channels are closed and
 * the hand-over block is then taken from the DOS layer.
 */
#include "platform/start/entry/run.h"

#include <cstdio>

#include "platform/dos/system.h"
#include "platform/machine/backend.h"
#include "platform/text/sjis.h"

namespace platform {

namespace {

const char* ErrorName(int n) {
  switch (n) {
    case err::kIllegalFunction: return "Illegal function call";
    case err::kOverflow: return "Overflow";
    case err::kBadFileNumber: return "Bad file name or number";
    case err::kFileNotFound: return "File not found";
    case err::kBadFileMode: return "Bad file mode";
    case err::kFileAlreadyOpen: return "File already open";
    case err::kDeviceIo: return "Device I/O error";
    case err::kFileExists: return "File already exists";
    case err::kDiskFull: return "Disk full";
    case err::kInputPastEnd: return "Input past end of file";
    case err::kBadRecordNumber: return "Bad record number";
    case err::kBadFileName: return "Bad file name";
    case err::kTooManyFiles: return "Too many files";
    case err::kDeviceUnavailable: return "Device unavailable";
    case err::kPermissionDenied: return "Permission denied";
    case err::kDiskNotReady: return "Disk not ready";
    case err::kDiskMedia: return "Disk-media error";
    case err::kPathFileAccess: return "Path/File access error";
    case err::kPathNotFound: return "Path not found";
    default: return "Unprintable error";
  }
}

}  // namespace

Outcome RunProgram(System& m, const std::function<void()>& program) {
  // The scope lasts until the return, so closing the channels and taking the block still happen
  // inside it.
  SystemScope scope(m);
  Outcome out;
  try {
    program();
  } catch (const ProgramEnd& e) {
    out.exit_code = e.exit_code;
  } catch (const ProgramStart& s) {
    out.kind = Outcome::Kind::kStarted;
    out.started_program = s.dos_program;
    out.started_host_path = s.host_path;
  } catch (const DosError& e) {
    out.kind = Outcome::Kind::kError;
    out.error_number = e.number;
    out.exit_code = 1;
    char buf[96];
    // The text fits buf: the longest name has 23 characters, the number at most 11. The subject is
    // added to the string afterwards, so buf does not limit its length.
    std::snprintf(buf, sizeof buf, "Error %d: %s", e.number, ErrorName(e.number));
    out.report = buf;
    // The report goes to the host terminal: the DOS name in UTF-8.
    if (!e.subject.empty()) out.report += ": " + Utf8(e.subject);
  } catch (const ScriptEnded&) {
    out.kind = Outcome::Kind::kScriptEnded;
  }
  m.dos().CloseAll();
  out.block = m.dos().HandOver();
  return out;
}

}  // namespace platform
