// Rounding as BASIC's CINT does it: to the nearest integer, halves to the
// even one. Written out so that the programs need no math library at start
// (a plain x86-64 build calls it for nearbyint).
#pragma once

namespace platform {

constexpr double RoundHalfEven(double v) {
  // Adding and taking away 2^52 leaves no fraction bits, and the addition
  // rounds in the default mode: to nearest, ties to even.
  constexpr double kTwo52 = 4503599627370496.0;
  double a = v < 0 ? -v : v;
  if (!(a < kTwo52)) return v;  // already whole, infinite or NaN
  double r = (a + kTwo52) - kTwo52;
  return v < 0 || (v == 0 && 1 / v < 0) ? -r : r;
}

}  // namespace platform
