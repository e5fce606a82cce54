// The suite directory of the stand-in main program: where it is, and filling
// it on first use (program links under their DOS names, VELK.DOC, a default
// VELK.INI), as the real main program's installation would have it.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/start/handover.h"

namespace platform {
class Dos;
}

namespace velk {

// The suite programs by DOS name and the built program each one links to.
struct SuiteProgram {
  const char* dos_name;
  const char* built_name;
};
const std::vector<SuiteProgram>& SuitePrograms();

// $VELK_HOME, else ~/.velk (the home directory from the password database
// when HOME is unset); "" when no home directory is known.
std::string SuiteHome();

// Whether programs may be run from the suite directory, as ssh judges its
// files: the directory, every directory above it, and each program in it (an
// executable file, or a link to one, which is then judged with the
// directories above it) must belong to uid or to root and be writable by no
// one else. Group write is allowed where the group is uid's own private
// group; a directory above the others may write is allowed when it is
// sticky (as /tmp). "" or a message naming the suite directory. kDirectory
// judges the directory and those above it only (before anything is written
// there).
enum class SuiteCheck { kDirectory, kWhole };
std::string CheckSuiteDirectory(const std::string& home, uid_t uid,
                                SuiteCheck what = SuiteCheck::kWhole);

// Creates the suite directory if needed, links the programs found in bin_dir
// (replacing links that point elsewhere, never a file of the user's) and
// VELK.DOC to the first of doc_sources that exists, and writes the default
// VELK.INI when there is none. "" or a message.
std::string PrepareSuite(const std::string& home, const std::string& bin_dir,
                         const std::vector<std::string>& doc_sources, const platform::Dos& dos);

// The default VELK.INI: 13 one-item lines with CR LF.
std::string DefaultIni(const platform::Dos& dos, const std::string& home);

// What the stand-in shows of a received block, as lines of UTF-8 text whose
// control characters show instead of acting (platform::Visible).
std::vector<std::string> DescribeBlock(const platform::HandOverBlock& block);
// The range file TEMP1.TMP at path, which a viewer hands over with
// HandOverMode 4: its lines as UTF-8 text, shown as DescribeBlock's.
std::vector<std::string> DescribeRangeFile(const std::string& path);

// The arguments of "velk start PROGRAM [--mode N] [--view FILE] [--name NAME]
// [--return PROGRAM]" applied to a block; "" or a message. FILE is given as
// the user typed it and translated by the caller.
struct StartRequest {
  std::string program;
  bool has_mode = false, has_view = false, has_name = false, has_return = false;
  int mode = 0;
  std::string view, name, return_program;
};
std::string ParseStart(const std::vector<std::string>& args, StartRequest& out);

}  // namespace velk
