// What the root view's visit files share: a box's pattern instance laid out
// and drawn, and the element side of the container lists (numbering,
// measuring along and across the list, taking a share of the free space, and
// the separator and insertion lines at an element's leading edge).
#ifndef WM_VIEWS_ROOTVIEW_LAYOUT_H
#define WM_VIEWS_ROOTVIEW_LAYOUT_H

#include <initializer_list>

#include "views/common/boxRule.h"
#include "views/rootView/frame.h"

namespace rootView {

// A new instance of the pattern for the owner, holding the entries in their
// order, laid out; it lives as long as the run's tree.
struct PatternLayout {
  VisDrawingTrafo *pattern;
  VisContainerInterface2 *layout;  // the instance's own interface
  VLPoint naturalSize;
};
PatternLayout layOutPattern(VisDrawing &drawing, const VLObjectPointer &owner,
                            std::initializer_list<VisContainerPosition2 *> entries);

// Draws the instance over the region (fill on both axes), which gives every
// sub-element interface its box.
void drawPattern(VisDrawingTrafo *pattern, VisContainerInterface2 *layout, const VLRegion &region);

// The size and position a sub-element interface received from the drawing.
void giveBox(VisContainerInterface2 *sub, VLPoint &size, VLPoint &position);

// Reads a role's current value for a role the view does not show; a
// reference must name a live object ("Not a valid object pointer: ...").
void readRoleValue(ObservedType *role, bool reference);

// The element's place in its list, counted from 0 (visit 1).
int numberListElement();

// Adds the element of that size to the list's length (with the gap that
// follows it, none after the last element) and answers its extent across
// the list; along and gap are the element's (visit 2).
int measureListElement(int index, const VLPoint &size, int &along, int &gap);

// The box an element takes in its list's area (visit 3): its share of the
// free space added to its length, the whole cross extent across.
struct ListSlot {
  VLPoint position;
  VLPoint size;
  int share;
  int length;
};
ListSlot placeListElement(int index, int along);

// After the element has drawn itself in its slot: advances the running
// offset and free space, then draws the separator (not before the first
// element, and only with separator options) and the insertion line.
void finishListElement(const VLObjectPointer &owner, int index, const ListSlot &slot, int gap);

}  // namespace rootView

#endif
