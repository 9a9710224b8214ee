// Places the freely positioned boxes of one diagram area without overlap.
//
// Use: create the solver with the area's size-role handle and the spacing,
// call addElement for every element (its "position" role handle, the origin
// read from it and its drawn size) and keep the returned region, call solve
// once, then read each kept region's origin as the element's final position.
// Deleting the solver releases its elements and their regions: do so after
// the regions are read. The views read the positions from the model and write
// the solved ones back (views/common/placement.h).
#pragma once

#include <deque>
#include <vector>

#include "patterns/nonOverlappingPlacement.h"
#include "tcl/BasicTypes.h"

struct NonOverlappingItem {
  VLObjectPointer position;  // the element's position role (null allowed)
  bool hadValue;             // the position role held a value when added
  int startX, startY;        // the origin as read from the role
  VLRegion box;              // the element's box: origin, origin + size + spacing
};

class NonOverlappingSolver {
 public:
  // In the order added; after solve, in the placement's final order (an
  // element moved last is at the front).
  std::vector<NonOverlappingItem*> elements;
  VLObjectPointer owner;
  int spacing;

  NonOverlappingSolver(const VLObjectPointer& owner, int spacing);
  ~NonOverlappingSolver();
  NonOverlappingSolver(const NonOverlappingSolver&) = delete;
  NonOverlappingSolver& operator=(const NonOverlappingSolver&) = delete;

  // The element at its current position (hadValue: its role held one) and
  // its box, which solve moves in place.
  VLRegion* addElement(const VLObjectPointer& position, const VLPoint& origin, bool hadValue,
                       const VLPoint& size);
  // Pushes the boxes right or down until no two overlap, one pair per pass
  // (placeWithoutOverlap, patterns/nonOverlappingPlacement.h), and orders
  // elements as the passes left them. The placement calls the run's watch
  // (rt::watchNow) after every placementWatchWork of its work: a watch that
  // ends the run throws out of solve with every box where it was.
  void solve();

 private:
  std::deque<NonOverlappingItem> items_;  // in the order added; never move
};
