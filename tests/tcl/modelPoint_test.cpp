// Model points: every text a position or size role may hold reads as a point
// within the clamped range, and the layout sums over such points stay in int.
#include "tcl/modelPoint.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct PointCase {
  const char* stored;
  int x, y;
};

TEST(ModelPoint, EveryStoredTextReadsWithinTheRange) {
  const int m = modelCoordinateLimit;
  const PointCase cases[] = {
      {"10 20", 10, 20},
      {"10 2147483647", 10, m},
      {"2147483647 -2147483648", m, -m},
      {"inf 0", m, 0},
      {"-inf inf", -m, m},
      {"1e20 0", m, 0},
      {"-1e300 1e300", -m, m},
      {"nan 5", 0, 5},
      {"NaN NaN", 0, 0},
      {"abc", 0, 0},
      {"", 0, 0},
      {"7", 7, 0},
      {"1000000 -1000000", m, -m},
      {"1000001 -1000001", m, -m},
      {"999999.9 -0.5", 999999, 0},
  };
  for (const PointCase& c : cases) {
    VLPoint p = modelPoint(VLString(c.stored));
    EXPECT_EQ(p.x(), c.x) << c.stored;
    EXPECT_EQ(p.y(), c.y) << c.stored;
  }
}

TEST(ModelPoint, SumsOfClampedPointsStayInsideInt) {
  // Position plus size plus inset, the far corner of a box at the limits.
  VLPoint corner = modelPoint(VLString("inf inf")).plus(modelPoint(VLString("1e20 1e20")));
  EXPECT_EQ(corner.x(), 2 * modelCoordinateLimit);
  static_assert(4LL * modelCoordinateLimit < INT_MAX,
                "a few sums of clamped coordinates fit an int");
}

}  // namespace
