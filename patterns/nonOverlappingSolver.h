// Places the freely positioned boxes of one diagram area without overlap and
// writes their final positions back into the model.
//
// Use: create the solver with the area's size-role handle and the spacing,
// call addElement for every element (its "position" role handle and drawn
// size) and keep the returned region, call solve once, then read each kept
// region's origin as the element's final position. Deleting the solver
// releases its elements and their regions: do so after the regions are read.
#pragma once

#include <list>

#include "patterns/nonOverlappingPlacement.h"
#include "shell/BasicTypes.h"

struct NonOverlappingItem {
  VLObjectPointer position;  // the element's position role (null allowed)
  VLRegion* region;          // the element's box: origin, origin + size + spacing
  bool hadValue;             // the position role held a value when added
  int startX, startY;        // the origin as read from the model
};

class NonOverlappingSolver {
 public:
  std::list<NonOverlappingItem*> elements;  // moved elements go to the front
  VLObjectPointer owner;
  int spacing;

  NonOverlappingSolver(const VLObjectPointer& owner, int spacing);
  ~NonOverlappingSolver();
  NonOverlappingSolver(const NonOverlappingSolver&) = delete;
  NonOverlappingSolver& operator=(const NonOverlappingSolver&) = delete;

  // Reads the element's current position (an unset or null role reads as
  // (0, 0)) and returns its box, which solve moves in place.
  VLRegion* addElement(const VLObjectPointer& position, const VLPoint& size);
  // Pushes boxes right or down until no two overlap, then writes the
  // positions.
  void solve();
  // Stores each element's origin through the scripts' edit::setValue, in the
  // final list order; an element whose position did not change, and one
  // without a position role, is not written.
  void writePositions();
};
