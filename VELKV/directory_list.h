// The file chooser's list of a directory: the entries in the order DOS's find
// first / find next returns them, each as a 33-byte list row of its name in
// 8.3 columns, its size and its date.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/dos/dos.h"

namespace velkv {

constexpr int kListRows = 15;     // list rows shown at once
constexpr int kMaxEntries = 400;  // entries read from one directory
constexpr int kListRowBytes = 33;

// A name in 8.3 columns: "ABC.TX" -> "ABC     .TX  "; a name of 12 bytes, ".",
// ".." and names without extension are only padded to 12 columns.
std::string NameColumns(const std::string& name);
// The name back from its columns: "ABC     .TX  " -> "ABC.TX".
std::string NameFromColumns(const std::string& columns);

// The next entry of the search for pattern in name columns, "" when there is
// none. counter 0 starts the search and is counted up for every entry;
// attribute takes the entry's attribute byte. Both become 0 at the end.
std::string NextDirectoryEntry(const std::string& pattern, int& attribute,
                               platform::FindRecord& record, int& counter);

struct DirectoryList {
  // Entries 1..count; entry 0 is always empty.
  std::vector<std::string> names, sizes, dates;
  int count = 0;
  // The list row of entry i (33 bytes); blanks past the last entry.
  std::string Row(int i) const;
};

// Reads the current directory's entries ("." left out), at most kMaxEntries.
void ReadDirectoryList(DirectoryList& list);

// The list rows top..top+14 in the chooser's window, the selected one
// highlighted, and "drv/dir " with the current directory above them.
void DrawDirectoryList(const DirectoryList& list, int top, int selected, const std::string& dir);

}  // namespace velkv
