// A fresh current directory, then a headless system and a toolkit bound in
// it (the directory first, so that the DOS services start in it).
#pragma once
#include <gtest/gtest.h>

#include "platform/dos/system.h"
#include "platform/headless/headless.h"
#include "tests/support/temp_dir.h"
#include "toolkit/toolkit.h"

namespace testsupport {

class InDirectoryTest : public ::testing::Test {
 protected:
  TempDir dir;
  platform::Headless hl;
  platform::System m{&hl};
  platform::SystemScope bind{m};
  toolkit::Toolkit tk;
  toolkit::ToolkitScope bindToolkit{tk};
};

}  // namespace testsupport
