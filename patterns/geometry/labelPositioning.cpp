/*
 * Converts between a label's top-left corner and its position relative to a line. Both directions
 * work on the label's centre and share one offset, from the line to the centre of a box that just
 * touches it on the normal's side. Within that offset the across value is a share of it; beyond
 * it, 1 plus the distance left over. The integer entry points convert to float pairs, call these
 * formulas and truncate the results.
 */
#include "patterns/geometry/labelPositioning.h"
#include "tcl/intMath.h"

#include <cmath>
#include <limits>

// The squares are formed in double, where squares of large float components do not overflow.
double FloatPair::length() const {
  return std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
}

FloatPair FloatPair::normalized() const {
  const double len = length();
  // The negated test also catches NaN, so a zero, NaN or infinite length gives the zero vector
  // instead of a division.
  if (!(len > 0) || !std::isfinite(len)) return FloatPair(0, 0);
  const double k = 1.0 / len;
  return FloatPair(static_cast<float>(x * k), static_cast<float>(y * k));
}

FloatPair FloatPair::normalPerpendicular() const { return FloatPair(y, -x).normalized(); }

FloatPair operator+(const FloatPair& a, const FloatPair& b) {
  return FloatPair(a.x + b.x, a.y + b.y);
}

FloatPair operator-(const FloatPair& a, const FloatPair& b) {
  return FloatPair(a.x - b.x, a.y - b.y);
}

// The product is formed in double and rounded once, on narrowing.
FloatPair operator*(double s, const FloatPair& p) {
  return FloatPair(static_cast<float>(s * p.x), static_cast<float>(s * p.y));
}

FloatPair operator/(const FloatPair& p, double s) {
  return FloatPair(static_cast<float>(p.x / s), static_cast<float>(p.y / s));
}

double dot(const FloatPair& a, const FloatPair& b) {
  return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y;
}

// For a = (0, 0), b = (100, 0) and q = (50, -20) the normal is (0, -1), which gives (20, 0.5). The
// fraction is not clamped: a foot beyond b gives more than 1.
FloatPair toLineCoordinates(const FloatPair& a, const FloatPair& b, const FloatPair& q) {
  const FloatPair v = b - a;
  const FloatPair n = v.normalPerpendicular();
  const FloatPair d = q - a;
  const double across = dot(d, n);
  const double vv = dot(v, v);
  // The numerator is rounded to single precision before the division.
  const double along = vv > 0 ? static_cast<float>(dot(d, v)) / vv : 0.0;
  return FloatPair(static_cast<float>(across), static_cast<float>(along));
}

FloatPair fromLineCoordinates(const FloatPair& a, const FloatPair& b, const FloatPair& coord) {
  const FloatPair v = b - a;
  const FloatPair n = v.normalPerpendicular();
  return (a + coord.x * n) + coord.y * v;
}

FloatPair boxBorderOffset(const FloatPair& s, const FloatPair& d) {
  // Picks the point of the ellipse inscribed in the box that reaches farthest along the normal. It
  // moves smoothly as the line turns, where a box corner would jump.
  const double theta = std::atan2(-static_cast<double>(d.x) * s.y, static_cast<double>(d.y) * s.x);
  const FloatPair e(static_cast<float>(std::cos(theta) * s.x / 2),
                    static_cast<float>(std::sin(theta) * s.y / 2));
  const FloatPair m = d.normalPerpendicular();
  // Half the box's extent along the normal. The ellipse point falls short of it on slanted lines,
  // and the push makes up the difference. For size (40, 20) and a horizontal line to the right
  // both are 10, so the offset is (0, -10).
  const double h =
      (std::fabs(static_cast<double>(m.x) * s.x) + std::fabs(static_cast<double>(m.y) * s.y)) / 2;
  const float push = static_cast<float>(h - dot(e, m));
  return e + static_cast<double>(push) * m;
}

// Take the line (0, 0)-(100, 0) and size (40, 20). Corner (30, -15) has centre (50, -5), so q = 5
// / 10 and the result is (500, 500). Corner (30, -40) has centre (50, -30), so q = 3 and the
// result is (21000, 500).
FloatPair absToLineParameter(const FloatPair& a, const FloatPair& b, const FloatPair& s,
                             const FloatPair& p) {
  const FloatPair v = b - a;
  // A line without length has neither a direction nor a place along it.
  if (!(dot(v, v) > 0) || !std::isfinite(dot(v, v))) return FloatPair(0, 0);
  const FloatPair n = v.normalPerpendicular();
  const FloatPair o = boxBorderOffset(s, v);
  const FloatPair c = p + s / 2;
  const double num = static_cast<float>(dot(c - a, n));
  const double den = dot(o, n);
  double q;
  if (den > 0) {
    q = num / den;
  } else {
    // A box without extent across the line (a 0x0 label, or a flat one along
    // the line): it lies on the side its centre is on, or on the line.
    q = num > 0   ? std::numeric_limits<double>::infinity()
        : num < 0 ? -std::numeric_limits<double>::infinity()
                  : 0.0;
  }
  // NaN would fail both comparisons below and end up in the result.
  if (std::isnan(q)) q = 0;
  double x, y;
  // Wholly outside: the touching point c - o is measured, and the added 1 joins this range to the
  // inner one at the border.
  if (q > 1) {
    const FloatPair lc = toLineCoordinates(a, b, c - o);
    x = static_cast<double>(lc.x) + 1;
    y = lc.y;
  } else if (q < -1) {
    const FloatPair lc = toLineCoordinates(a, b, c + o);
    x = static_cast<double>(lc.x) - 1;
    y = lc.y;
  } else {
    // Slides the centre back by its share of the offset onto the line, so that y is the place
    // where the label attaches.
    const float qf = static_cast<float>(q);
    y = toLineCoordinates(a, b, c - static_cast<double>(qf) * o).y;
    x = q;
  }
  // The thousandths are a pair product, rounded to single precision like every
  // pair operation: 1000 * 0.45f is 450 then, where a double product would
  // give 449.99998 and truncate to 449.
  return 1000.0 * FloatPair(static_cast<float>(x), static_cast<float>(y));
}

// Undoes absToLineParameter case by case: (21000, 500) on the line (0, 0)-(100, 0) with size (40,
// 20) gives the point (50, -20), centre (50, -30) and corner (30, -40). For a line without length
// the label is centred on a.
FloatPair lineParameterToAbs(const FloatPair& a, const FloatPair& b, const FloatPair& s,
                             const FloatPair& q) {
  const FloatPair v = b - a;
  const FloatPair half = s / 2;
  if (!(dot(v, v) > 0) || !std::isfinite(dot(v, v))) return a - half;
  const FloatPair o = boxBorderOffset(s, v);
  const FloatPair lc = q / 1000;
  FloatPair centre;
  if (lc.x > 1) {
    centre = fromLineCoordinates(a, b, FloatPair(lc.x - 1, lc.y)) + o;
  } else if (lc.x < -1) {
    centre = fromLineCoordinates(a, b, FloatPair(lc.x + 1, lc.y)) - o;
  } else {
    centre = fromLineCoordinates(a, b, FloatPair(0, lc.y)) + static_cast<double>(lc.x) * o;
  }
  return centre - half;
}

// The coordinates pass through float, which holds whole numbers exactly only up to 16777216 in
// magnitude; larger ones may be rounded.
void absCoordToLineCoordXY(int ax, int ay, int bx, int by, int sx, int sy, int px, int py,
                           int* outX, int* outY) {
  const FloatPair r = absToLineParameter(FloatPair(ax, ay), FloatPair(bx, by), FloatPair(sx, sy),
                                         FloatPair(px, py));
  *outX = truncateToInt(r.x);
  *outY = truncateToInt(r.y);
}

void lineCoordToAbsCoordXY(int ax, int ay, int bx, int by, int sx, int sy, int qx, int qy,
                           int* outX, int* outY) {
  const FloatPair r = lineParameterToAbs(FloatPair(ax, ay), FloatPair(bx, by), FloatPair(sx, sy),
                                         FloatPair(qx, qy));
  *outX = truncateToInt(r.x);
  *outY = truncateToInt(r.y);
}
