/*
 * Stops the program on a failed check and works on integer coordinates in place: scaling, extremes
 * and the stretch of an interval. The array forms of the stretch end in one loop over a plain int
 * block, so part of a larger block can be stretched too. That loop moves each value by itself,
 * whatever its order.
 */
#include "patterns/DynamicalArray.h"
#include "tcl/intMath.h"

#include <climits>
#include <cstdio>
#include <cstdlib>

void visAssertFailed(const char* unit, int line, const char* condition) {
  std::fprintf(stderr, "%s:%d: Assertion `%s' failed.\n", unit, line, condition);
  std::fflush(stderr);
  std::abort();
}

void scaleValues(DynamicalArray<int>& array, int factor) {
  for (int i = 0; i < array.validSize; i++) array.data[i] *= factor;
}

int minValue(const DynamicalArray<int>& array) {
  int m = INT_MAX;
  for (int i = 0; i < array.validSize; i++) m = std::min(m, array.data[i]);
  return m;
}

int maxValue(const DynamicalArray<int>& array) {
  int m = INT_MIN;
  for (int i = 0; i < array.validSize; i++) m = std::max(m, array.data[i]);
  return m;
}

void stretchCoordinates(int* values, int count, int a, int b, int amount, int step) {
  if (step < 1) step = 1;
  // Rounds up to whole steps: amount 7 with step 5 gives (7 + 4) / 5 * 5 = 10.
  amount = ((amount + step - 1) / step) * step;
  // An empty range has no inside to spread: only the values from b on move.
  double factor = b > a ? static_cast<double>(amount) / (b - a) + 1 : 1.0;
  for (int i = 0; i < count; i++) {
    int v = values[i];
    if (v <= a) continue;
    // With a = 10, b = 20 and amount 5 the factor is 1.5: 14 becomes 16 and 20 becomes 25.
    if (v < b)
      values[i] = a + roundToInt((v - a) * factor);
    else
      values[i] = v + amount;
  }
}

void stretchCoordinates(DynamicalArray<int>& array, int a, int b, int amount, int step) {
  stretchCoordinates(array.data, array.validSize, a, b, amount, step);
}

int stretchAmount(int a, int b, double factor) {
  return roundToInt((factor - 1) * (static_cast<double>(b) - a));
}

void stretchCoordinatesByFactor(DynamicalArray<int>& array, int a, int b, double factor, int step) {
  stretchCoordinates(array, a, b, stretchAmount(a, b, factor), step);
}
