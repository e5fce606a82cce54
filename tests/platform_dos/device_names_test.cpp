// Host files named like DOS devices: each is listed under a short name, and
// that name (and the DOS path of the host file) opens the file, not a device.
#include <algorithm>

#include "fixture.h"
#include "platform/dos/dos_names.h"

using namespace platform;
using dostest::DosTest;

namespace {

class DeviceNamesTest : public DosTest {
 protected:
  std::string ReadAll(const std::string& dos_name) {
    Dos& d = dos();
    d.Open(dos_name, FileMode::kBinary, 1);
    std::string bytes = d.ReadBlock(1, 1, d.Lof(1));
    d.Close(1);
    return bytes;
  }
};

TEST_F(DeviceNamesTest, EveryDeviceNamedFileOpensByItsListedName) {
  const std::vector<std::string> names = {
      "nul",    "NUL.TXT", "con",      "Prn.doc",  "aux",      "clock$",      "COM1",
      "com4.c", "lpt1",    "LPT3.LOG", "MS$KANJI", "ATOKF%%%", "ms$kanji.sys"};
  for (const std::string& n : names) Put(n, "file " + n);
  Put("notes.txt", "file notes.txt");  // an ordinary name keeps its own spelling
  std::vector<dosname::Entry> listed = dosname::List(dir_);
  ASSERT_EQ(listed.size(), names.size() + 1);
  for (const dosname::Entry& e : listed) {
    SCOPED_TRACE(e.host + " as " + e.dos);
    if (e.host == "notes.txt") {
      EXPECT_EQ(e.dos, "NOTES.TXT");
    } else {
      EXPECT_NE(e.dos.find('~'), std::string::npos);
    }
    EXPECT_EQ(ReadAll(e.dos), "file " + e.host);
    // As velk names a file the user gave by its host path.
    EXPECT_EQ(ReadAll(dos().DosPath(Host(e.host))), "file " + e.host);
  }
}

TEST_F(DeviceNamesTest, DevicesStayDevicesWhereNoSuchFileIsThere) {
  Dos& d = dos();
  d.Open("NUL", FileMode::kInput, 1);
  EXPECT_TRUE(d.Eof(1));
  d.Close(1);
  EXPECT_EQ(ErrorOf([&] { d.Open("MS$KANJI", FileMode::kInput, 1); }), err::kFileNotFound);
}

}  // namespace
