// The zones of the root view: the root web zone, the sub-zones, and the
// web-target areas of both, whose targets a solver places without overlap
// (writing moved positions back to the model) before anything is drawn.
#include "views/rootView/frame.h"

#include "tcl/drawing.h"
#include "tcl/modelPoint.h"

namespace rootView {

namespace {
const VLPoint noInset(0, 0);
const int targetSpacing = 10;

// What differs between the root zone's web-target area and a sub-zone's.
struct TargetArea {
  VLPoint* extent;
  AggregateRelation* (*role)();
};
const TargetArea rootArea = {&rootTargetsExtent,
                             [] { return (*enclosingRootWebZoneElement)->get_webTargets(); }};
const TargetArea subArea = {&subZoneTargetsExtent,
                            [] { return (*enclosingSubWebZoneElement)->get_webTargets(); }};

// Visit 1: the targets register with a solver of the area, which places
// them; the area is the stored size, grown to hold every target. Answers
// the area's entry for the zone's pattern.
template <class N>
VisContainerPosition2* measureTargets(NODEPTR node, const TargetArea& a) {
  N* n = static_cast<N*>(node);
  *a.extent = placeAreaElements(n, enclosingTargetsSolver, "setSize", targetSpacing);
  n->inset = noInset;
  n->size = modelPoint(tclProc::c::getValue(n->sizeRole)).maxWith(*a.extent);
  return partEntry(n, n->size, "webTargets");
}

// Visit 2: the area's insertion region and resizer, then the targets take
// their places on the canvas.
template <class N>
void drawTargetArea(NODEPTR node, const TargetArea& a) {
  N* n = static_cast<N*>(node);
  drawPlacementArea(n, VLObjectPointer(a.role()));
  visitAreaElements(n, enclosingTargetsOrigin, enclosingTargetsSolver, VS3MAP);
}

// Visit 3: the targets draw themselves.
template <class N>
void drawTargets(NODEPTR node) {
  visitAreaElements(static_cast<N*>(node), enclosingTargetsOrigin, enclosingTargetsSolver, VS4MAP);
}
}  // namespace

#define WM_TARGET_AREA_VISITS(Zone, area)                                                          \
  void _VS1prootView_##Zone##_webTargets(NODEPTR n, const rt::Out& out) {                          \
    out.put<VisContainerPosition2*>(0, measureTargets<_TPprootView_##Zone##_webTargets>(n, area)); \
  }                                                                                                \
  void _VS2prootView_##Zone##_webTargets(NODEPTR n, const rt::Out&) {                              \
    drawTargetArea<_TPprootView_##Zone##_webTargets>(n, area);                                     \
  }                                                                                                \
  void _VS3prootView_##Zone##_webTargets(NODEPTR n, const rt::Out&) {                              \
    drawTargets<_TPprootView_##Zone##_webTargets>(n);                                              \
  }
WM_TARGET_AREA_VISITS(RootWebZone, rootArea)
WM_TARGET_AREA_VISITS(SubWebZone, subArea)
#undef WM_TARGET_AREA_VISITS

// ------------------------------------------------------------ the root web zone

typedef rt::ClassVisit<_TPprootView_RootWebZone, VLObjectPointer> RootZoneVisit;

void _VS1prootView_RootWebZone(NODEPTR node, const rt::Out&) {
  RootZoneVisit n(node, enclosingElementHandle, enclosingRootWebZoneElement, rt::firstVisit);
  std::vector<VisContainerPosition2*> entries;
  measureChildren(n.node(), entries);
  RootWebZone_requiredSize = layOutBoxOf(n.node(), TWebZonerootViewDrawingInstance, entries);
}

// Visit 2: the pattern, then the web-target area and the roles.
void _VS2prootView_RootWebZone(NODEPTR node, const rt::Out&) {
  RootZoneVisit n(node, enclosingElementHandle, enclosingRootWebZoneElement, rt::laterVisit);
  drawBoxIn(n.node(), RootWebZone_givenPosition, RootWebZone_givenSize);
  drawParts(n.node());
}

void _VS3prootView_RootWebZone(NODEPTR node, const rt::Out&) {
  RootZoneVisit n(node, enclosingElementHandle, enclosingRootWebZoneElement, rt::laterVisit);
  Visit(VS3MAP, child<Sym::rootView_RootWebZone_webTargets>(n.node()));
}

// ------------------------------------------------------------ sub-zones

typedef rt::ClassVisit<_TPprootView_SubWebZone, VLObjectPointer> SubZoneVisit;

// Visit 1: everything inside is measured and placed first; then the box
// registers with the solver of the area around it.
void _VS1prootView_SubWebZone(NODEPTR node, const rt::Out&) {
  SubZoneVisit n(node, enclosingElementHandle, enclosingSubWebZoneElement, rt::firstVisit);
  std::vector<VisContainerPosition2*> entries;
  measureChildren(n.node(), entries);
  n->positionRole = n->element->get_position();
  n->size = layOutBoxOf(n.node(), TSubZonerootViewDrawingInstance, entries);
  n->placement =
      placeFromModel(**enclosingTargetsSolver, VLObjectPointer(n->positionRole), n->size);
}

// Visit 2: the solved position; the far corner goes to the caller.
void _VS2prootView_SubWebZone(NODEPTR node, const rt::Out& out) {
  SubZoneVisit n(node, enclosingElementHandle, enclosingSubWebZoneElement, rt::laterVisit);
  n->position = n->placement->origin();
  out.put<VLPoint>(0, n->position.plus(n->size));
}

// Visit 3: the box on the canvas, then its name, area and lists.
void _VS3prootView_SubWebZone(NODEPTR node, const rt::Out&) {
  SubZoneVisit n(node, enclosingElementHandle, enclosingSubWebZoneElement, rt::laterVisit);
  drawBoxIn(n.node(), (*enclosingTargetsOrigin).plus(n->position), n->size);
  drawParts(n.node());
}

// Visit 4: the targets inside draw themselves.
void _VS4prootView_SubWebZone(NODEPTR node, const rt::Out&) {
  SubZoneVisit n(node, enclosingElementHandle, enclosingSubWebZoneElement, rt::laterVisit);
  Visit(VS3MAP, child<Sym::rootView_SubWebZone_webTargets>(n.node()));
}

}  // namespace rootView
