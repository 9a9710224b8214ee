// Outline of a rectangle with rounded corners as a closed polygon of 20 points.
#pragma once

#include <array>

// The 20 points (x0 y0 x1 y1 ... x19 y19) of the outline of the rectangle
// (x1, y1)-(x2, y2), clockwise from the top-left corner: on each side one point
// at 40 % of the radius from the corner where the side starts, one at the
// radius, the midpoint, one at the radius and one at 40 % from the corner where
// it ends. The radius is reduced to half the height (and then half the width)
// less one when it exceeds that half. A negative radius is used as it is
// (the points lie outside the corners), and so is the negative radius a
// reversed rectangle's negative halves give; a proper rectangle thinner than
// two units is traced through its corners and midpoints (radius 0).
std::array<int, 40> roundedRectangleOutline(int x1, int y1, int x2, int y2, int radius);

class VLPointArray;
// The same outline as a flat point list for the scripts.
VLPointArray roundedRectanglePoints(int x1, int y1, int x2, int y2, int radius);
