// velk's arguments in a real terminal: a host file is that file even when its
// name holds "\" or ":" or looks like an option after "--".
#include <gtest/gtest.h>

#include <string>

#include "tests/support/suite_terminal.h"

namespace {

using VelkArguments = testsupport::SuiteInTerminal;

TEST_F(VelkArguments, AnExistingHostFileIsShownWhateverItsName) {
  struct Case {
    const char* file;
    const char* args;
    const char* text;  // the file's text (the screen shows "\\" as a yen sign)
  } cases[] = {
      {"--help", "-- --help", "AFTER THE END OF THE OPTIONS"},
      {"a\\b.txt", "'a\\b.txt'", "A BACKSLASH IN THE NAME"},
      {"c:notes", "c:notes", "A DRIVE LETTER IN THE NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::string text = c.text;
    dir.Write(c.file, text + "\r\n");
    auto t = StartVelk(c.args);
    ASSERT_TRUE(t->WaitFor(text)) << t->Last();
  }
}

}  // namespace
