// A group whose program item is empty runs nothing: the file's name would
// otherwise become the command word (a VELK.INI of only commas ran the
// host's "id" for a file named "id").
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "VELKE/velke.h"
#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "platform/start/entry/run.h"
#include "tests/support/temp_dir.h"

namespace {

using platform::Outcome;

TEST(VelkeEmptyCommand, AGroupWithoutProgramAsksForTheViewerInstead) {
  struct Case {
    const char* ini;
    const char* file;
  } cases[] = {
      {",,,,,,,,,,,,\r\n", "id"},  // empty extensions match "id"
      {"EDIT.EXE\r\nVIEW.EXE\r\n\r\ncal\r\nGRPA\r\n  \r\nX\r\nX\r\nX\r\nTXT\r\nX\r\nX\r\n0\r\n",
       "README.TXT"},  // group B's program is blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    testsupport::TempDir dir;
    setenv("VELK_HOME", dir.path().c_str(), 1);
    dir.Write("VELK.EXE", "");
    dir.Write("VELK.INI", c.ini);
    platform::Headless hl;
    hl.on_command = [](const std::string&) { return std::optional<int>(0); };
    hl.Key("x");  // neither viewer
    platform::System m(&hl);
    m.dos().HandOver().HandOverMode = 1;
    m.dos().HandOver().HandOverFileName = c.file;
    Outcome o = platform::RunProgram(m, velke::Program);
    EXPECT_EQ(o.kind, Outcome::Kind::kStarted) << o.report;
    EXPECT_EQ(o.started_program, "VELK.EXE");
    EXPECT_TRUE(hl.commands.empty()) << hl.commands.front();
    EXPECT_NE(hl.Row(5).find("ビューワ起動"), std::string::npos);
  }
}

}  // namespace
