// The box rule that the views' boxes follow (measure, place, paint), the
// steps between a box and the layout interface its parent's pattern holds,
// the start states of the scripts' text-line protocol, the share arithmetic
// of the lists that divide their spare length, and the regions one run's
// boxes store. Plain functions of values: no processor's names (those steps
// are in views/common/kit.inc).
#ifndef WM_VIEWS_COMMON_BOXRULE_H
#define WM_VIEWS_COMMON_BOXRULE_H

#include <algorithm>
#include <initializer_list>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "model/roleValues.h"
#include "patterns/VisBasicCode.h"
#include "patterns/VisContainerPosition2PtrList.h"
#include "tcl/BasicTypes.h"
#include "tcl/drawing.h"
#include "tcl/keptWord.h"
#include "tcl/tclProc.h"
#include "views/common/answers.h"

// The entries a box keeps for its pattern between two visits (the node
// member listEntries of views/common/nestedLists.inc).
typedef std::vector<VisContainerPosition2*> ContainerEntries;

namespace viewBox {

// What a box needs: its content grown by the inset, at least the minimum.
inline VLPoint required(const VLPoint& content, const VLPoint& inset,
                        const VLPoint& minimum = VLPoint(0, 0)) {
  return content.plus(inset).maxWith(minimum);
}

// The region a box takes of the size and position its parent gives it: the
// given rectangle shrunk by the inset (half of it on each side), with the
// content aligned in it by the kinds of VLRegion::alignedRegion.
inline VLRegion place(const VLPoint& position, const VLPoint& size, const VLPoint& inset,
                      const VLPoint& content, int kindX = VLRegion::AlignFill,
                      int kindY = VLRegion::AlignFill) {
  return VLRegion(position.plus(inset.dividedBy(2)), size.minus(inset))
      .alignedRegion(content, kindX, kindY);
}

// The box's rectangle (its region grown by the inset) as one "rect" item,
// drawn only when it has a fill or an outline colour.
inline void paint(const VLObjectPointer& owner, const VLRegion& region, const VLPoint& inset,
                  const char* outline, const char* fill, const char* stipple) {
  if (isEmptyString(outline) && isEmptyString(fill)) return;
  VLPoint origin = region.origin().minus(inset.dividedBy(2));
  VLPoint size = region.size().plus(inset);
  tclProc::vlDraw::createObject(owner, "rect", VLPointArray(origin, origin.plus(size)),
                                buildList(VLValue("-outline"), VLValue(outline), VLValue("-fill"),
                                          VLValue(fill), VLValue("-stipple"), VLValue(stipple)));
}

// Gives a layout interface the box of a region, filling it on both axes.
inline void allot(VisContainerInterface2* layout, const VLRegion& region) {
  layout->alignment = IntPair(VisAlignFill, VisAlignFill);
  layout->size = IntPair(region.size().x(), region.size().y());
  layout->position = IntPair(region.origin().x(), region.origin().y());
}

// The text-line protocol: a line state is eight integers that the scripts'
// text procedures take and return. Measuring starts at the origin with
// element 4 set (no items are drawn); drawing starts at the text origin.
// Every line makes a state of its own, so it is made in one list, the equal
// numbers in it one integer object (values are never written once shared).
inline VLList lineStateOf(const int (&numbers)[8]) {
  Tcl_Obj* elements[8];
  for (int i = 0; i < 8; ++i) {
    elements[i] = nullptr;
    for (int k = 0; k < i && !elements[i]; ++k) {
      if (numbers[k] == numbers[i]) elements[i] = elements[k];
    }
    if (!elements[i]) elements[i] = Tcl_NewIntObj(numbers[i]);
  }
  return VLList(Tcl_NewListObj(8, elements));
}
inline VLList measuringLineState() { return lineStateOf({0, 0, 0, 0, 1, 0, 1, 0}); }
inline VLList drawingLineState(const VLPoint& origin) {
  return lineStateOf({origin.x(), origin.y(), origin.x(), 0, 0, 0, 1, 0});
}
// Element i of a line state; a missing or non-integer element reads as 0.
inline int lineStateElement(const VLList& state, int i) {
  return i < state.length() ? VLInt(state.element(i)).get() : 0;
}

// A list that divides its spare length among its elements: the element at
// index (from 0) of a list of count takes the spare length left divided by
// the elements left (itself included); none when none are left.
inline int spareShare(int spare, int count, int index) {
  int remaining = count - index;
  return remaining > 0 ? spare / remaining : 0;
}

// The length an element adds to its list: its own and the gap after it,
// which the last element has not.
inline int lengthInList(int along, int gap, int count, int index) {
  return along + (index == count - 1 ? 0 : gap);
}

// The regions the boxes of one run stored, by the element that owns them: a
// connection line to an element that has none here (not drawn in this run)
// draws its fallback.
class RunRegions {
 public:
  void store(const VLObjectPointer& element, const VLRegion& region) {
    regions_[element.get()] = region;
  }
  // The element's region of this run, or the fallback.
  const VLRegion& find(const VLObjectPointer& element, const VLRegion& fallback) const {
    auto i = regions_.find(element.get());
    return i == regions_.end() ? fallback : i->second;
  }

 private:
  std::unordered_map<const void*, VLRegion> regions_;
};

}  // namespace viewBox

#endif
