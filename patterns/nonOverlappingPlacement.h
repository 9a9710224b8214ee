// The arithmetic of the non-overlapping placement, on plain integer boxes.
//
// Boxes are half-open rectangles [x0, x1) x [y0, y1) given in the order of the
// solver's element list. Both functions push boxes right or down, one pair per
// pass, until no two boxes overlap:
//   - each pass takes p, the overlapping box with the smallest x, then the
//     smallest y, then nearest the front of the list, and its partner, the box
//     nearest the front that overlaps p;
//   - of the two, the one further right moves right until the pair touches,
//     unless moving the lower one down is no longer (ties move down);
//   - the moved box goes to the front of the list.
// They return the final list order (indices into boxes, front first).
//
// placeWithoutOverlap reaches the very same positions and order as the
// pass-by-pass form but keeps the boxes in a grid of cells, the boxes of one
// rectangle (those a pile left at one spot) as one stack in list order, and
// the boxes that may overlap in a heap ordered as the choice of p, so a pass
// costs a few neighbourhood queries over the stacks near its pair, however
// many boxes they hold, instead of a test of every pair; boxes that lie apart
// already are found so by a sweep and left as they are, and boxes that all
// start at one spot (an area's new elements, without positions) are placed in
// one walk over them, a spot at a time. placeWithoutOverlapDirect is the
// plain transcription (every pass tests all ordered pairs); it serves as
// the reference of the tests and the bench.
//
// For boxes of positive extent every move is at least 1 and the passes end.
// A box of no extent, or an inverted one, can make a pair whose move is 0 or
// negative, after which the plain passes may repeat for ever.
// placeWithoutOverlap takes such input the plain way under a guard: a run
// that ends on its own keeps exactly its result; a run that comes back to a
// state it had before (and so would never end) goes on with every move taken
// as at least 1, and ends with no two boxes overlapping.
// placeWithoutOverlapDirect has no guard: give it boxes of positive extent.
//
// No box is moved past placementCoordinateLimit: both forms end their
// passes at the first move that would carry a box's far edge past it and
// leave the boxes as they stand (only boxes far larger than a drawing, such
// as thousands of a million pixels each, get there).
#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "tcl/intMath.h"

constexpr int placementCoordinateLimit = INT_MAX / 2;

struct PlacementBox {
  int x0, y0, x1, y1;
};

// Boxes overlap when their half-open extents overlap on both axes (the
// same test as VLRegion::intersects).
inline bool placementBoxesOverlap(const PlacementBox& a, const PlacementBox& b) {
  return intervalsOverlap(a.x0, a.x1, b.x0, b.x1) && intervalsOverlap(a.y0, a.y1, b.y0, b.y1);
}

// A function the placement calls after every placementWatchWork of its
// work (a pass of the plain form's pair tests counts as the pairs it
// tests), at most once a pass; it may end the placement by throwing, which
// leaves the boxes part way placed. Null for none.
using PlacementWatch = void (*)();
constexpr std::int64_t placementWatchWork = std::int64_t(1) << 20;

std::vector<int> placeWithoutOverlap(std::vector<PlacementBox>& boxes,
                                     PlacementWatch watch = nullptr);
std::vector<int> placeWithoutOverlapDirect(std::vector<PlacementBox>& boxes);

// One pass of pair tests of the plain form (the search for the first
// overlapping box over all ordered pairs); returns the index of that box or
// -1. The bench times it.
int placementFirstOverlappingDirect(const std::vector<PlacementBox>& boxes,
                                    const std::vector<int>& order);

// Number of passes the last placement on this thread took (for the bench).
std::int64_t placementLastPassCount();

// The work and the passes of every placeWithoutOverlap on this thread so
// far (for the growth tests and the bench). The work counts each stack a
// pass looks at in a cell of the grid, each box it looks at (in a stack or a
// pair test), each cell it looks into and each change of the ordered
// candidates; a pile placed in one walk counts one for each box.
struct PlacementTally {
  std::int64_t work, passes;
};
PlacementTally placementTally();
