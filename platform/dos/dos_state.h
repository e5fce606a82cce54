// Inside the DOS services: the state behind class Dos, shared by its sources
// (dos.cpp: drives, directories, search; dos_files.cpp: channels;
// dos_shell.cpp: the command interpreter and program starts), and the error
// rule's retry around a service's step.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/dos_names.h"
#include "platform/dos/text_form.h"
#include "platform/dos/text_reader.h"

namespace platform {

class Converter;

// One open channel.
struct Channel {
  FileMode mode = FileMode::kInput;
  int fd = -1;
  std::string host_path;
  Converter* device = nullptr;  // a character device of the converter
  bool null_device = false;     // NUL
  // Reading: a window of the file as the program sees it, from byte offset
  // window_start; its bytes are in `buffer`, or in the reader's segment for
  // a file read in its converted form.
  std::string_view window;
  // Made once per channel and never cleared: only the pages a read fills
  // are ever touched.
  std::unique_ptr<char[]> buffer;
  int64_t window_start = 0;
  int64_t pos = 0;     // next byte offset of sequential input / binary reads
  int64_t length = 0;  // binary channels read as they are: the length at open
  // A UTF-8 or EUC-JP file, read as Shift-JIS, or one of ASCII up to where
  // its form is found.
  std::unique_ptr<TextReader> reader;
  // Writing: bytes not yet handed to the host.
  std::string pending;
};

// A directory search in progress (DIR$ and find first/next keep one each).
struct Search {
  std::string host_dir;
  std::string pattern;  // normalised last component
  bool files_only = true;
  bool in_subdir = false;
  std::vector<dosname::Entry> entries;  // with "." and ".." first when listed
  size_t next = 0;
  bool active = false;
};

// A DOS path taken apart and mapped to the host.
struct Resolved {
  int error = 0;  // a DOS error number when it names nothing
  char drive = 'C';
  std::vector<std::string> parts;       // normalised DOS components below the root
  std::vector<std::string> host_parts;  // the host names of those components
  std::string host;                     // host path of the whole
  std::string host_parent;              // host path of the directory holding it
  bool parent_missing = false;          // a directory on the way does not exist
};

struct Dos::Impl {
  static constexpr int kMaxChannel = 255;
  static constexpr size_t kWindow = 64 * 1024;

  dosname::DriveTable drives;
  char drive = 'C';
  std::array<std::vector<std::string>, 26> cwd;  // per drive, components below the root
  // The host names of the current directories' components. They are kept, not
  // looked up again, so that a short name whose number shifts when a similar
  // name comes or goes never moves the current directory.
  std::array<std::vector<std::string>, 26> cwd_host;
  // The converters of host text forms, made on first use and shared by the
  // channels (declared before them: they outlive every reader).
  std::unique_ptr<Cp932Converter> utf8_converter, euc_converter, as_is_converter;
  std::array<std::unique_ptr<Channel>, kMaxChannel + 1> channels;
  Search dir_search, find_search;
  HandOverBlock block;
  uint64_t read_calls = 0, bytes_read = 0;

  // Maps a DOS path; the last component may hold wild cards when allowed.
  Resolved Resolve(const std::string& dos_path, bool allow_wild = false) const;
  // The DOS error for a failed host call on host_path.
  static int ErrorOf(int host_errno, const Resolved& r);
};

// One step of a service under the error rule: step() returns 0 when it has
// done its work, else a DOS error number, which goes to the rule; the step is
// repeated while the rule says retry. False when the rule lets the program go
// on after the error: the service then gives its empty result.
template <class Step>
bool Retry(Dos& dos, Step&& step) {
  for (;;) {
    int e = step();
    if (e == 0) return true;
    if (dos.Raise(e) == Resume::kNext) return false;
  }
}

}  // namespace platform
