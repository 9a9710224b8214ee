// tcl/modelPoint.h -- positions and sizes read from the model, brought into
// the range that the layout and the placement work in.
//
// A model value is any text the commands accept: a coordinate may be huge,
// infinite or not a number at all. The views and the placement take every
// position and size of the model through modelPoint, so their arithmetic sees
// coordinates within +-modelCoordinateLimit only; sums and differences of a
// few such values stay far inside the int range.
#ifndef WM_TCL_MODELPOINT_H
#define WM_TCL_MODELPOINT_H

#include "tcl/BasicTypes.h"

// The largest distance from the origin a coordinate of the model is taken at.
constexpr int modelCoordinateLimit = 1000000;

// The coordinate within [-modelCoordinateLimit, modelCoordinateLimit].
inline int clampModelCoordinate(int c) {
  return c > modelCoordinateLimit    ? modelCoordinateLimit
         : c < -modelCoordinateLimit ? -modelCoordinateLimit
                                     : c;
}

// The point {x y} of a model value with both coordinates clamped. A missing
// or unreadable coordinate, and NaN, read as 0; +-inf and values beyond the
// int range read as the nearest limit.
inline VLPoint modelPoint(const VLValue& value) {
  VLPoint p(value);
  return VLPoint(clampModelCoordinate(p.x()), clampModelCoordinate(p.y()));
}

#endif
