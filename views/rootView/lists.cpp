// The container lists of the root view (the application's frames, roles and
// external links, the zones' role references, a sub-zone's parameters, the
// formal parameters of page and action boxes):
// both sides of their protocol, and the folds of their cells.
#include "views/rootView/layout.h"

#include <algorithm>

namespace rootView {

int keepLarger(NODEPTR, const int &element, const int &rest) { return std::max(element, rest); }

namespace {

// What one container list is: the constants of its member, the variables it
// shares with its parent, and the role that owns its insertion line.
struct ContainerList {
  const char *container;
  int vertical;
  int gap;  // also the separator offset
  int minCross;
  int *maxCross;
  VisContainerPosition2 **entry;
  VLPoint *givenSize;
  VLPoint *givenPosition;
  AggregateRelation *(*role)();
};

// The eight list variables, pointed at a list node's members while its
// elements are visited.
template <class N>
struct ListScope {
  rt::Provide<int> separatorOffset, placementCount, vertical, gap, count;
  explicit ListScope(N *n)
      : separatorOffset(enclosingListSeparatorOffset, &n->separatorOffset),
        placementCount(enclosingPlacementCount, &n->count),
        vertical(enclosingListVertical, &n->vertical),
        gap(enclosingListGap, &n->gap),
        count(enclosingListCount, &n->count) {}
};
template <class N>
struct AreaScope : ListScope<N> {
  rt::Provide<VLList> separatorOptions;
  rt::Provide<VLPoint> origin;
  rt::Provide<int> crossExtent;
  explicit AreaScope(N *n)
      : ListScope<N>(n),
        separatorOptions(enclosingListSeparatorOptions, &n->separatorOptions),
        origin(enclosingListOrigin, &n->areaOrigin),
        crossExtent(enclosingListCrossExtent, &n->crossExtent) {}
};

// Visit 1: numbers the elements, measures them, and leaves the entry of the
// list's layout interface for the parent's pattern.
template <class N>
void measureContainerList(NODEPTR node, const ContainerList &m) {
  N *n = static_cast<N *>(node);
  ListScope<N> scope(n);
  listElementCounter = 0;
  Visit(VS1MAP, n->_desc1);
  n->separatorOffset = m.gap;
  n->vertical = m.vertical;
  n->gap = m.gap;
  n->count = listElementCounter;
  listLengthSum = 0;
  int cross = 0;
  Visit(VS2MAP, n->_desc1, &cross);
  *m.maxCross = cross;
  cross = std::max(*m.maxCross, m.minCross);
  n->length = listLengthSum;
  n->contentSize = VLPoint(n->vertical != 0, n->length, cross);
  n->inset = VLPoint(0, 0);
  n->layout = Adopt(viewBox::newInterface(viewBox::required(n->contentSize, n->inset)));
  *m.entry = AdoptNew<VisContainerPosition2>(n->layout, m.container);
}

// Visit 2: the insertion line at the far end of the area (across its middle
// when the list is empty), then each element places and draws itself.
template <class N>
void drawContainerList(NODEPTR node, const ContainerList &m) {
  N *n = static_cast<N *>(node);
  AreaScope<N> scope(n);
  VLObjectPointer owner(m.role());
  n->separatorOptions = VLList();
  listPlacementOffset = 0;
  VLRegion area = viewBox::place(*m.givenPosition, *m.givenSize, n->inset, n->contentSize);
  bool vertical = n->vertical != 0;
  n->areaOrigin = area.origin();
  int along = area.size().coord(vertical);
  n->crossExtent = area.size().otherCoord(vertical);
  listFreeSpace = along - n->length;
  int d = n->count > 0 ? along : along / 2;
  VLPoint start = n->areaOrigin.plus(VLPoint(vertical, d, 0));
  tclProc::vlDraw::createInsertionLine(owner, start, VLPoint(vertical, 0, n->crossExtent));
  Visit(VS3MAP, n->_desc1);
}

#define WM_CONTAINER_LIST(Owner, list, container, vertical, gap, minCross, role)          \
  const ContainerList Owner##_##list##Member = {container,                                       \
                                      vertical,                                          \
                                      gap,                                               \
                                      minCross,                                          \
                                      &Owner##_##list##_maxCross,                        \
                                      &Owner##_##list##_entry,                           \
                                      &Owner##_##list##_givenSize,                       \
                                      &Owner##_##list##_givenPosition,                   \
                                      [] { return (*enclosing##Owner##Element)->role(); }};
// owner, list, container, vertical, gap, minimum cross extent, role getter
WM_CONTAINER_LIST(WebApplication, frames, "frames", 1, 0, 30, get_frames)
WM_CONTAINER_LIST(WebApplication, roles, "roles", 1, 0, 30, get_roles)
WM_CONTAINER_LIST(WebApplication, linksExtern, "linksExtern", 1, 0, 30, get_linksExtern)
WM_CONTAINER_LIST(RootWebZone, roles, "roles", 1, 0, 30, get_roles)
WM_CONTAINER_LIST(SubWebZone, globalparams, "formalParam", 1, 0, 30, get_globalparams)
WM_CONTAINER_LIST(SubWebZone, roles, "roles", 0, 5, 10, get_roles)
WM_CONTAINER_LIST(WebPage, formalParameter, "formalParam", 1, 0, 30, get_formalParameter)
WM_CONTAINER_LIST(WebAction, formalParameter, "params", 1, 0, 30, get_formalParameter)
#undef WM_CONTAINER_LIST

}  // namespace

#define WM_CONTAINER_LIST_VISITS(Owner, list)                                        \
  void _VS1prootView_##Owner##_##list(NODEPTR n, const rt::Out &) {                  \
    measureContainerList<_TPprootView_##Owner##_##list>(n, Owner##_##list##Member);            \
  }                                                                                  \
  void _VS2prootView_##Owner##_##list(NODEPTR n, const rt::Out &) {                  \
    drawContainerList<_TPprootView_##Owner##_##list>(n, Owner##_##list##Member);               \
  }
WM_CONTAINER_LIST_VISITS(WebApplication, frames)
WM_CONTAINER_LIST_VISITS(WebApplication, roles)
WM_CONTAINER_LIST_VISITS(WebApplication, linksExtern)
WM_CONTAINER_LIST_VISITS(RootWebZone, roles)
WM_CONTAINER_LIST_VISITS(SubWebZone, globalparams)
WM_CONTAINER_LIST_VISITS(SubWebZone, roles)
WM_CONTAINER_LIST_VISITS(WebPage, formalParameter)
WM_CONTAINER_LIST_VISITS(WebAction, formalParameter)
#undef WM_CONTAINER_LIST_VISITS

// ------------------------------------------------------------ element side

int numberListElement() { return listElementCounter++; }

int measureListElement(int index, const VLPoint &size, int &along, int &gap) {
  bool vertical = *enclosingListVertical != 0;
  gap = index == *enclosingListCount - 1 ? 0 : *enclosingListGap;
  along = size.coord(vertical);
  listLengthSum += along + gap;
  return size.otherCoord(vertical);
}

ListSlot placeListElement(int index, int along) {
  bool vertical = *enclosingListVertical != 0;
  int remaining = *enclosingPlacementCount - index;
  ListSlot slot;
  // An index inside its list leaves at least 1 to divide by.
  slot.share = remaining > 0 ? listFreeSpace / remaining : 0;
  slot.length = along + slot.share;
  slot.size = VLPoint(vertical, slot.length, *enclosingListCrossExtent);
  slot.position = (*enclosingListOrigin).plus(VLPoint(vertical, listPlacementOffset, 0));
  return slot;
}

void finishListElement(const VLObjectPointer &owner, int index, const ListSlot &slot, int gap) {
  bool vertical = *enclosingListVertical != 0;
  listPlacementOffset += slot.length + gap;
  listFreeSpace -= slot.share;
  int lead = -(*enclosingListSeparatorOffset / 2);
  VLPoint from = slot.position.plus(VLPoint(vertical, lead, 0));
  VLPoint to = from.plus(VLPoint(vertical, 0, *enclosingListCrossExtent));
  const VLList &separator = *enclosingListSeparatorOptions;
  if (index != 0 && separator.length() > 0)
    tclProc::vlDraw::createObject(owner, "line", VLPointArray(from, to), separator);
  tclProc::vlDraw::createInsertionLineBetween(owner, from, to);
}

}  // namespace rootView
