// Positions of labels beside connection lines, relative to the line.
//
// A label is a box of known size near a line from A to B (screen coordinates,
// y downwards). Its line coordinates (x, y), both in thousandths, say on which
// side of the line it lies and how far from it (x within [-1000, 1000] while
// the box reaches across the line, 1000 plus 1000 times the gap when it lies
// wholly on the left of the line seen from A towards B, -1000 minus it on the
// right) and where along the line it attaches (y: 0 at A, 1000 at B).
#pragma once

struct FloatPair {
  float x, y;

  FloatPair() : x(0), y(0) {}
  FloatPair(float x_, float y_) : x(x_), y(y_) {}
  void set(float x_, float y_) {
    x = x_;
    y = y_;
  }
  void add(float dx, float dy) {
    x += dx;
    y += dy;
  }
  double length() const;
  // The unit vector of this direction; the zero vector for the zero vector.
  FloatPair normalized() const;
  // (y, -x) normalized: for a pair pointing right, (0, -1), up on the screen.
  FloatPair normalPerpendicular() const;
};

// Componentwise operations; every result component is rounded to single precision.
FloatPair operator+(const FloatPair& a, const FloatPair& b);
FloatPair operator-(const FloatPair& a, const FloatPair& b);
FloatPair operator*(double s, const FloatPair& p);
FloatPair operator/(const FloatPair& p, double s);
// Not rounded to single precision.
double dot(const FloatPair& a, const FloatPair& b);

// (across, along) of point q: its signed distance from the line (positive on
// the side the normal points to) and the fraction of the way from A to B of its
// foot on the line.
FloatPair toLineCoordinates(const FloatPair& a, const FloatPair& b, const FloatPair& q);
// A + across * normal + along * (B - A).
FloatPair fromLineCoordinates(const FloatPair& a, const FloatPair& b, const FloatPair& coord);
// Offset from the point where a box of size s touches a line of direction d to
// the box's centre, for a box on the side of the line's normal.
FloatPair boxBorderOffset(const FloatPair& s, const FloatPair& d);

// Line coordinates (in thousandths, not yet truncated) of the label of size s
// whose top-left corner is p. A line whose ends coincide gives (0, 0).
FloatPair absToLineParameter(const FloatPair& a, const FloatPair& b, const FloatPair& s,
                             const FloatPair& p);
// The inverse: the top-left corner of the label of size s at line coordinates q.
FloatPair lineParameterToAbs(const FloatPair& a, const FloatPair& b, const FloatPair& s,
                             const FloatPair& q);

// Integer forms: the label's line coordinates truncated toward zero, and the
// top-left corner for given line coordinates.
void absCoordToLineCoordXY(int ax, int ay, int bx, int by, int sx, int sy, int px, int py,
                           int* outX, int* outY);
void lineCoordToAbsCoordXY(int ax, int ay, int bx, int by, int sx, int sy, int qx, int qy,
                           int* outX, int* outY);

class VLPoint;
class VLRegion;
// The forms the Tcl commands use.
VLPoint absCoordToLineCoord(const VLPoint& lineStart, const VLPoint& lineEnd,
                            const VLPoint& labelSize, const VLPoint& labelCorner);
VLRegion lineCoordToAbsCoord(const VLPoint& lineStart, const VLPoint& lineEnd,
                             const VLPoint& labelSize, const VLPoint& lineCoord);
