#include "VELKV/directory_list.h"

#include <cstdio>

#include "platform/dos/system.h"
#include "platform/text/sjis.h"
#include "toolkit/window/window.h"

namespace velkv {

namespace {

constexpr int kNameBytes = 12, kSizeBytes = 9;  // the date is "yy/mm/dd"

std::string PadRight(std::string s, size_t n) {
  if (s.size() < n) s.resize(n, ' ');
  return s;
}

std::string PadLeft(const std::string& s, size_t n) {
  return s.size() < n ? std::string(n - s.size(), ' ') + s : s;
}

// The size column: "<dir>", "<another>" for hidden, system and volume-label
// entries, else the size in decimal. A size that does not fit nine columns
// (1 GB and more) is given in kilobytes, rounded up ("1048576K"), and beyond
// 95 GB in the next unit that fits. It is the host's size in full: DOS's
// 32-bit field stops at 4 GB.
std::string SizeText(int attribute, uint64_t size) {
  if (attribute & platform::kAttrDirectory) return PadLeft("<dir>", kSizeBytes);
  if (attribute & 0x0E) return "<another>";
  std::string n = std::to_string(size);
  for (const char* unit = "KMGTPE"; n.size() > kSizeBytes && *unit; ++unit) {
    size = size / 1024 + (size % 1024 != 0);
    n = std::to_string(size) + *unit;
  }
  return PadLeft(n, kSizeBytes);
}

// yy/mm/dd from a DOS date (bits 9-15 year - 1980, 5-8 month, 0-4 day).
std::string DateText(uint16_t date) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", ((date >> 9) + 80) % 100, (date >> 5) & 0x0F,
                date & 0x1F);
  return buf;
}

}  // namespace

std::string NameColumns(const std::string& name) {
  size_t point = name.find('.');
  // A point in front, as in "..", must not be split into an empty name and an extension.
  if (name.size() >= kNameBytes || point == std::string::npos || point == 0)
    return PadRight(name, kNameBytes);
  return PadRight(PadRight(name.substr(0, point), 8) + name.substr(point), kNameBytes);
}

std::string NameFromColumns(const std::string& columns) {
  std::string name = platform::RTrim(columns);
  size_t blank = name.find(' ');
  if (blank != std::string::npos)
    name = name.substr(0, blank) + (name.size() > 8 ? name.substr(8) : "");
  return name;
}

std::string NextDirectoryEntry(const std::string& pattern, int& attribute,
                               platform::FindRecord& record, int& counter) {
  platform::Dos& dos = platform::dos();
  bool found = counter == 0 ? dos.FindFirst(pattern, record) : dos.FindNext(record);
  if (!found) {
    counter = attribute = 0;
    return "";
  }
  ++counter;
  attribute = record.Attribute();
  return NameColumns(record.Name());
}

std::string DirectoryList::Row(int i) const {
  if (i < 1 || i > count) return std::string(kListRowBytes, ' ');
  const size_t k = static_cast<size_t>(i);
  return names[k] + "  " + sizes[k] + "  " + dates[k];
}

void ReadDirectoryList(DirectoryList& list) {
  list = DirectoryList{};
  list.names.assign(1, "");
  list.sizes.assign(1, "");
  list.dates.assign(1, "");
  platform::FindRecord record;
  int attribute = 0, counter = 0;
  while (list.count < kMaxEntries) {
    std::string name = NextDirectoryEntry("*.*", attribute, record, counter);
    if (name.empty()) break;
    if (platform::RTrim(name) == ".") continue;
    list.names.push_back(name);
    list.sizes.push_back(SizeText(attribute, record.host_size));
    list.dates.push_back(DateText(record.Date()));
    ++list.count;
  }
}

void DrawDirectoryList(const DirectoryList& list, int top, int selected, const std::string& dir) {
  platform::Console& con = platform::console();
  con.Color(0, 3);
  con.Locate(5, 24);
  con.Print(std::string(kListRowBytes, ' '));
  con.Locate(5, 24);
  // Cut to the width of the list, so that a deep directory stays inside the
  // window's frame.
  con.Print(platform::CutBytes("drv/dir " + dir, kListRowBytes));
  // selected is a row on display, not an entry. Blank rows past the end wipe what a longer list
  // left there.
  for (int k = 1; k <= kListRows; ++k) {
    if (k == selected)
      toolkit::WindowColor(6, 0);
    else
      toolkit::WindowColor(0, 7);
    toolkit::WindowLocate(k + 3, 5);
    toolkit::WindowPrint(toolkit::kPrintCut, list.Row(top + k - 1));
  }
}

}  // namespace velkv
