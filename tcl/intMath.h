// Integer helpers of the geometry, Tcl-free so that pure layout code can use
// them too: conversions of a double to int that never reach an undefined
// conversion (NaN gives 0 or the given default, a value beyond the int range
// the nearest int limit), and the overlap of half-open intervals.
#pragma once

#include <climits>
#include <cmath>

// Nearest integer, halves to even (the C library's rint).
inline int roundToInt(double x) {
  if (std::isnan(x)) return 0;
  const double r = std::rint(x);
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

// Truncated toward zero; NaN gives dflt.
inline int truncateToInt(double x, int dflt = 0) {
  if (std::isnan(x)) return dflt;
  if (x >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (x <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(x);
}

// Whether the half-open intervals [a1, a2) and [b1, b2) overlap.
inline bool intervalsOverlap(int a1, int a2, int b1, int b2) {
  return (a1 < b1 && b1 < a2) || (b1 <= a1 && a1 < b2);
}
