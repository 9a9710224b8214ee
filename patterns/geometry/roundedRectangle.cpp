#include "patterns/geometry/roundedRectangle.h"

#include <cstdint>
#include <limits>

namespace {

int clampToInt(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

std::array<int, 40> roundedRectangleOutline(int x1i, int y1i, int x2i, int y2i, int radius) {
  // 64-bit arithmetic: extreme coordinates must not overflow.
  const int64_t x1 = x1i, y1 = y1i, x2 = x2i, y2 = y2i;
  int64_t r = radius;
  const int64_t halfH = (y2 - y1) / 2;
  if (halfH < r) r = halfH - 1;
  const int64_t halfW = (x2 - x1) / 2;
  if (halfW < r) r = halfW - 1;
  // A negative radius, and the negative halves of a reversed rectangle, go
  // into the same formulas. A proper rectangle thinner than two units would
  // turn a radius of 0 or more into -1 and leave its own corners; it has no
  // room for a rounding and is traced with square corners.
  if (radius >= 0 && halfH >= 0 && halfW >= 0 && r < 0) r = 0;
  const int64_t k = r * 40 / 100;

  const int64_t pts[40] = {
      x1 + k,     y1,          // 0
      x1 + r,     y1,          // 1
      x1 + halfW, y1,          // 2
      x2 - r,     y1,          // 3
      x2 - k,     y1,          // 4
      x2,         y1 + k,      // 5
      x2,         y1 + r,      // 6
      x2,         y1 + halfH,  // 7
      x2,         y2 - r,      // 8
      x2,         y2 - k,      // 9
      x2 - k,     y2,          // 10
      x2 - r,     y2,          // 11
      x1 + halfW, y2,          // 12
      x1 + r,     y2,          // 13
      x1 + k,     y2,          // 14
      x1,         y2 - k,      // 15
      x1,         y2 - r,      // 16
      x1,         y1 + halfH,  // 17
      x1,         y1 + r,      // 18
      x1,         y1 + k,      // 19
  };
  std::array<int, 40> out{};
  for (int i = 0; i < 40; ++i) out[i] = clampToInt(pts[i]);
  return out;
}
