/*
 * Checks RoundHalfEven against std::nearbyint over ties, signed zeros, huge values and infinity,
 * then NaN and float arguments by themselves.
 */
#include "platform/text/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The same answers as the FPU's default rounding (nearbyint), halves to even.
TEST(RoundHalfEven, AgreesWithTheDefaultRounding) {
  // 0.49999999999999994 is the double just below 0.5: adding 0.5 and taking the floor would give
  // 1, not 0. From 2^52 (4503599627370496) on, doubles have no fraction and must come back
  // unchanged.
  const double cases[] = {0.0,
                          -0.0,
                          0.4,
                          0.5,
                          0.6,
                          1.5,
                          2.5,
                          -0.5,
                          -1.5,
                          -2.5,
                          3.49999,
                          32767.5,
                          -32768.5,
                          0.49999999999999994,
                          4503599627370495.5,
                          4503599627370497.0,
                          1e300,
                          -1e300,
                          std::numeric_limits<double>::infinity()};
  for (double v : cases) {
    double want = std::nearbyint(v);
    double got = platform::RoundHalfEven(v);
    EXPECT_EQ(got, want) << v;
    // -0.0 equals 0.0 in a comparison, so the sign needs its own check: -0.5 must round to -0.0.
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << v;
  }
  // NaN is unequal even to itself and so cannot stand in the table.
  EXPECT_TRUE(std::isnan(platform::RoundHalfEven(std::nan(""))));
  // Single-precision values, as the window code passes them.
  EXPECT_EQ(platform::RoundHalfEven(12.5f), 12.0);
  EXPECT_EQ(platform::RoundHalfEven(13.5f), 14.0);
}

}  // namespace
