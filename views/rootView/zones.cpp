// The zones of the root view: the root web zone, the sub-zones, and the
// web-target areas of both, whose targets a solver places without overlap
// (writing moved positions back to the model) before anything is drawn.
#include "views/rootView/layout.h"

#include "shell/drawing.h"
#include "shell/modelPoint.h"

namespace rootView {

VLPoint keepFarCorner(NODEPTR, const VLPoint &element, const VLPoint &rest) {
  return maxPoint(element, rest);
}

namespace {
const VLPoint noInset(0, 0);
const int targetSpacing = 10;

// What differs between the root zone's web-target area and a sub-zone's.
struct TargetArea {
  VLPoint *extent;
  VisContainerPosition2 **entry;
  VLPoint *givenSize, *givenPosition;
  AggregateRelation *(*role)();
};
const TargetArea rootArea = {&rootTargetsExtent, &RootWebZone_webTargets_entry,
                             &RootWebZone_webTargets_givenSize,
                             &RootWebZone_webTargets_givenPosition,
                             [] { return (*enclosingRootWebZoneElement)->get_webTargets(); }};
const TargetArea subArea = {&subZoneTargetsExtent, &SubWebZone_webTargets_entry,
                            &SubWebZone_webTargets_givenSize, &SubWebZone_webTargets_givenPosition,
                            [] { return (*enclosingSubWebZoneElement)->get_webTargets(); }};

// Visit 1: the targets register with a solver of the area, which places
// them; the area is the stored size, grown to hold every target.
template <class N>
void measureTargets(NODEPTR node, const TargetArea &a) {
  N *n = static_cast<N *>(node);
  rt::Provide<NonOverlappingSolver *> solver(enclosingTargetsSolver, &n->solver);
  n->owner = *enclosingElementHandle;
  n->sizeRole = tclProc::c::getSubElement(n->owner, "setSize");
  n->solver = AdoptNew<NonOverlappingSolver>(n->sizeRole, targetSpacing);
  Visit(VS1MAP, n->_desc1);
  n->solver->solve();
  VLPoint extent;
  Visit(VS2MAP, n->_desc1, &extent);
  *a.extent = extent;
  n->inset = noInset;
  n->size = modelPoint(tclProc::c::getValue(n->sizeRole)).maxWith(*a.extent);
  n->layout = Adopt(viewBox::newInterface(viewBox::required(n->size, n->inset)));
  *a.entry = AdoptNew<VisContainerPosition2>(n->layout, "webTargets");
}

// Visit 2: the area's insertion region and resizer, then the targets take
// their places on the canvas.
template <class N>
void drawTargetArea(NODEPTR node, const TargetArea &a) {
  N *n = static_cast<N *>(node);
  rt::Provide<VLPoint> origin(enclosingTargetsOrigin, &n->areaOrigin);
  rt::Provide<NonOverlappingSolver *> solver(enclosingTargetsSolver, &n->solver);
  VLObjectPointer role(a.role());
  VLRegion area = viewBox::place(*a.givenPosition, *a.givenSize, n->inset, n->size);
  n->areaOrigin = area.origin();
  VLList command =
      buildList(VLValue("vlDraw::setPositionFkt_std"), n->areaOrigin, VLValue("position"));
  tclProc::vlDraw::createInsertionRegion(
      role, VLPointArray(area.origin(), area.origin().plus(area.size())), command, VLPoint(30, 30));
  createStandardResizer(n->sizeRole, area);
  Visit(VS3MAP, n->_desc1);
}

// Visit 3: the targets draw themselves.
template <class N>
void drawTargets(NODEPTR node) {
  N *n = static_cast<N *>(node);
  rt::Provide<VLPoint> origin(enclosingTargetsOrigin, &n->areaOrigin);
  rt::Provide<NonOverlappingSolver *> solver(enclosingTargetsSolver, &n->solver);
  Visit(VS4MAP, n->_desc1);
}
}  // namespace

#define WM_TARGET_AREA_VISITS(Zone, area)                                                   \
  void _VS1prootView_##Zone##_webTargets(NODEPTR n, const rt::Out &) {                      \
    measureTargets<_TPprootView_##Zone##_webTargets>(n, area);                              \
  }                                                                                         \
  void _VS2prootView_##Zone##_webTargets(NODEPTR n, const rt::Out &) {                      \
    drawTargetArea<_TPprootView_##Zone##_webTargets>(n, area);                              \
  }                                                                                         \
  void _VS3prootView_##Zone##_webTargets(NODEPTR n, const rt::Out &) {                      \
    drawTargets<_TPprootView_##Zone##_webTargets>(n);                                       \
  }
WM_TARGET_AREA_VISITS(RootWebZone, rootArea)
WM_TARGET_AREA_VISITS(SubWebZone, subArea)
#undef WM_TARGET_AREA_VISITS

// ------------------------------------------------------------ the root web zone

typedef rt::ClassVisit<_TPprootView_RootWebZone, VLObjectPointer> RootZoneVisit;

void _VS1prootView_RootWebZone(NODEPTR node, const rt::Out &) {
  RootZoneVisit n(node, enclosingElementHandle, enclosingRootWebZoneElement, rt::firstVisit);
  for (NODEPTR child : {n->_desc1, n->_desc2, n->_desc3, n->_desc4}) Visit(VS1MAP, child);
  n->inset = noInset;
  PatternLayout p = layOutPattern(TWebZonerootViewDrawingInstance, n->elementHandle,
                                  {RootWebZone_webTargets_entry, RootWebZone_roles_entry});
  n->pattern = p.pattern;
  n->layout = p.layout;
  n->naturalSize = p.naturalSize;
  RootWebZone_requiredSize = viewBox::required(n->naturalSize, n->inset);
}

void _VS2prootView_RootWebZone(NODEPTR node, const rt::Out &) {
  RootZoneVisit n(node, enclosingElementHandle, enclosingRootWebZoneElement, rt::laterVisit);
  drawPattern(n->pattern, n->layout,
              viewBox::place(RootWebZone_givenPosition, RootWebZone_givenSize, n->inset,
                             n->naturalSize));
  giveBox(RootWebZone_webTargets_entry->subElement, RootWebZone_webTargets_givenSize,
          RootWebZone_webTargets_givenPosition);
  Visit(VS2MAP, n->_desc1);
  giveBox(RootWebZone_roles_entry->subElement, RootWebZone_roles_givenSize,
          RootWebZone_roles_givenPosition);
  Visit(VS2MAP, n->_desc3);
}

void _VS3prootView_RootWebZone(NODEPTR node, const rt::Out &) {
  RootZoneVisit n(node, enclosingElementHandle, enclosingRootWebZoneElement, rt::laterVisit);
  Visit(VS3MAP, n->_desc1);
}

// ------------------------------------------------------------ sub-zones

typedef rt::ClassVisit<_TPprootView_SubWebZone, VLObjectPointer> SubZoneVisit;

// Visit 1: everything inside is measured and placed first; then the box
// registers with the solver of the area around it.
void _VS1prootView_SubWebZone(NODEPTR node, const rt::Out &) {
  SubZoneVisit n(node, enclosingElementHandle, enclosingSubWebZoneElement, rt::firstVisit);
  VisContainerPosition2 *nameEntry = nullptr;
  Visit(VS1MAP, n->_desc1, &nameEntry);
  for (NODEPTR child : {n->_desc2, n->_desc3, n->_desc4, n->_desc5, n->_desc6, n->_desc7})
    Visit(VS1MAP, child);
  n->positionRole = n->element->get_position();
  n->inset = noInset;
  PatternLayout p = layOutPattern(TSubZonerootViewDrawingInstance, n->elementHandle,
                                  {nameEntry, SubWebZone_webTargets_entry,
                                   SubWebZone_globalparams_entry, SubWebZone_roles_entry});
  n->pattern = p.pattern;
  n->layout = p.layout;
  n->naturalSize = p.naturalSize;
  n->size = viewBox::required(n->naturalSize, n->inset);
  n->placement = (*enclosingTargetsSolver)->addElement(VLObjectPointer(n->positionRole), n->size);
}

// Visit 2: the solved position; the far corner goes to the caller.
void _VS2prootView_SubWebZone(NODEPTR node, const rt::Out &out) {
  SubZoneVisit n(node, enclosingElementHandle, enclosingSubWebZoneElement, rt::laterVisit);
  n->position = n->placement->origin();
  out.put<VLPoint>(0, n->position.plus(n->size));
}

// Visit 3: the box on the canvas, then its name, area and lists.
void _VS3prootView_SubWebZone(NODEPTR node, const rt::Out &) {
  SubZoneVisit n(node, enclosingElementHandle, enclosingSubWebZoneElement, rt::laterVisit);
  VLPoint absolute = (*enclosingTargetsOrigin).plus(n->position);
  drawPattern(n->pattern, n->layout, viewBox::place(absolute, n->size, n->inset, n->naturalSize));
  giveBox(static_cast<_TPprootView_SubWebZone_name *>(n->_desc1)->layout,
          SubWebZone_name_givenSize, SubWebZone_name_givenPosition);
  Visit(VS2MAP, n->_desc1);
  giveBox(static_cast<_TPprootView_SubWebZone_webTargets *>(n->_desc2)->layout,
          SubWebZone_webTargets_givenSize, SubWebZone_webTargets_givenPosition);
  Visit(VS2MAP, n->_desc2);
  giveBox(static_cast<_TPprootView_SubWebZone_globalparams *>(n->_desc4)->layout,
          SubWebZone_globalparams_givenSize, SubWebZone_globalparams_givenPosition);
  Visit(VS2MAP, n->_desc4);
  giveBox(static_cast<_TPprootView_SubWebZone_roles *>(n->_desc5)->layout,
          SubWebZone_roles_givenSize, SubWebZone_roles_givenPosition);
  Visit(VS2MAP, n->_desc5);
}

// Visit 4: the targets inside draw themselves.
void _VS4prootView_SubWebZone(NODEPTR node, const rt::Out &) {
  SubZoneVisit n(node, enclosingElementHandle, enclosingSubWebZoneElement, rt::laterVisit);
  Visit(VS3MAP, n->_desc2);
}

}  // namespace rootView
