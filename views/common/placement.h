// The placement without overlap (patterns/nonOverlappingSolver.h) over the
// model: an element's box starts at the position its "position" role holds,
// and the solved positions are written back into the model.
#ifndef WM_VIEWS_COMMON_PLACEMENT_H
#define WM_VIEWS_COMMON_PLACEMENT_H

#include "model/Framework.h"
#include "patterns/nonOverlappingSolver.h"
#include "tcl/modelPoint.h"
#include "tcl/tclProc.h"

// Adds the element at its role's current position (an unset or null role
// reads as (0, 0)) and returns its box, which the solver moves in place.
inline VLRegion* placeFromModel(NonOverlappingSolver& solver, const VLObjectPointer& position,
                                const VLPoint& size) {
  VLPoint origin(0, 0);
  bool hadValue = false;
  if (!position.isNull()) {
    ObservedType& role = dynamic_cast<ObservedType&>(*position.get());
    VLValue value = role.getValue();
    hadValue = !value.isEmpty();
    origin = modelPoint(value);
  }
  return solver.addElement(position, origin, hadValue, size);
}

// Places the boxes, then stores each element's origin through the scripts'
// edit::setValue, in the final list order; an element whose position did not
// change, and one without a position role, is not written.
inline void solveAndWriteBack(NonOverlappingSolver& solver) {
  solver.solve();
  for (NonOverlappingItem* item : solver.elements) {
    if (item->position.isNull()) continue;
    VLPoint origin = item->box.origin();
    if (item->hadValue && origin.x() == item->startX && origin.y() == item->startY) continue;
    tclProc::edit::setValue(item->position, origin);
  }
}

#endif
