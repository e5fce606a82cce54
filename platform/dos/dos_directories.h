// Inside the DOS services: directory search. DIR$ and find first / next keep
// one search each.
#pragma once
#include <string>
#include <vector>

#include "platform/dos/dos_drives.h"

namespace platform {

// A directory search in progress.
struct Search {
  std::string host_dir;
  std::string pattern;  // normalised last component
  bool files_only = true;
  bool in_subdir = false;
  std::vector<dosname::Entry> entries;  // with "." and ".." first when listed
  size_t next = 0;
  bool active = false;
};

class Directories {
 public:
  Directories(const Drives& drives, ErrorRules& errors) : drives_(drives), errors_(errors) {}

  std::string Dir(const std::string& pattern);
  std::string DirNext();
  bool FindFirst(const std::string& pattern, FindRecord& record);
  bool FindNext(FindRecord& record);

 private:
  const Drives& drives_;
  ErrorRules& errors_;
  Search dir_search_, find_search_;
};

}  // namespace platform
