// The mouse wheel in the viewer: three lines a notch, as three Up or Down
// keys, with the range following.
#include <gtest/gtest.h>

#include "viewer_fixture.h"

namespace {

using namespace viewer_test;
using platform::keys::kWheelDown, platform::keys::kWheelUp;

class Wheel : public ViewerTest {
 public:
  void SetUp() override {
    ViewerTest::SetUp();
    dir.Write("DOC.TXT", Numbered(99));
  }
};

TEST_F(Wheel, ThreeLinesANotchAndTheRangeFollows) {
  hl.Key(kWheelDown);
  Run();
  EXPECT_EQ(v->CursorRow, 7);
  EXPECT_EQ(RowLine(1), 1);
  Times(8, kWheelDown).Keys({kWheelUp});  // 24 lines down, 3 up
  Run();
  EXPECT_EQ(RowLine(1), 5);
  EXPECT_EQ(v->CursorRow, 21);
  Menu('S', 's').Keys({kWheelDown});
  Run();
  EXPECT_EQ(v->Range.RangeStartLine, 1);
  EXPECT_EQ(v->Range.RangeEndLine, 4);
  EXPECT_TRUE(hl.ColourAt(6, 1).reverse);
}

}  // namespace
