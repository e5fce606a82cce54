// The QQMOUSE module: application routines both viewers link. FileCheck
// waits for a file to be there before a program goes on to it; the print
// windows frame a print job. (The printer routines live in printer/.)
#pragma once
#include <cstdint>
#include <string>

namespace toolkit {

// result = -1 when name is in the current directory: all files are then
// closed and the screen is cleared to the loading notice. While it is
// missing an alert asks to retry (confirm) or give up (ESC, result = 0).
// A disk that is not ready is asked for until it is; any other error is
// shown and ends the program.
void FileCheck(int16_t& result, const std::string& name);

// Until the printer reports ready: the set-up error window (handle 3) and a
// key, then the printer is asked again. false when the user gave up with ESC.
bool WaitForPrinter();
// The printing window (handle 2) with its ESC hint, shown while a job runs.
void ShowPrinting();
// Before each printed line: false when the job is to stop (Esc, or the
// printer failed). While the printer is behind, the printing window stays,
// keys are read and Esc ends the job.
bool KeepPrinting();
// Ends the job: what is left goes out while keys are read (Esc drops it);
// a failure is shown.
void EndPrinting();
// A host printer that failed during a job or at its end: what the system
// said, wrapped (a path can be long).
void ShowPrinterFailure(const std::string& why);

}  // namespace toolkit
