// The boxes of web pages and web actions in a zone's web-target area, one
// row each in views/rootView/drawn.def (WM_TARGET_BOX): each takes its
// pattern (with the navigation marker when a navigation-bar element targets
// it), registers with the zone's solver, reads its solved position, stores
// its canvas region for the connection lines (this run's regions, and a
// copy on its element's definition key), and draws itself with its name,
// its parameters and what hangs below it.
#include "views/rootView/frame.h"

#include "runtime/keyProperties.h"
#include "tcl/definitionKey.h"
#include "tcl/drawing.h"

namespace rootView {

namespace {
const VLPoint boxInset(0, 0);
const VLPoint boxMinimum(0, 0);
// The navigation-bar elements whose target is the element.
const char* const navigationTargets = "THIS.IVALUE[NavigationBarElement.target]";

// Visit 1: the children's visit 1 (not those that hang below) leaves the
// entries of the name label and the parameter list; the pattern is laid
// out around them, and the box registered with the zone's solver at the
// element's position.
template <class N>
void measureBox(N* n, VisDrawing& plain, VisDrawing& navigated,
                std::initializer_list<int> hanging) {
  std::vector<VisContainerPosition2*> entries;
  measureChildren(n, entries, hanging);
  n->positionRole = n->element->get_position();
  bool targeted = tclProc::treePath::eval(n->elementHandle, navigationTargets).length() != 0;
  n->size = layOutBoxOf(n, targeted ? navigated : plain, entries, boxInset, boxMinimum);
  n->placement =
      placeFromModel(**enclosingTargetsSolver, VLObjectPointer(n->positionRole), n->size);
}

// Visit 2: the solved position; the far corner goes to the caller.
template <class N>
void placeBox(N* n, const rt::Out& out) {
  n->position = n->placement->origin();
  out.put<VLPoint>(0, n->position.plus(n->size));
}

// Visit 3: the box's canvas region, kept for this run's lines and copied
// onto the element's key, replacing (and releasing) the previous run's copy.
template <class N>
void storeRegion(N* n) {
  VLPoint available = (*enclosingTargetsOrigin).plus(n->position).plus(n->inset.dividedBy(2));
  n->region = VLRegion(available, n->size.minus(n->inset))
                  .alignedRegion(n->naturalSize, VLRegion::AlignFill, VLRegion::AlignFill);
  storeRunRegion(n->elementHandle, n->region);
  DefTableKey key = getDefinitionKey(n->elementHandle);
  if (!key) return;
  VLRegion* previous = GetVLRegion(PropRegion, key, nullptr);
  ResetVLRegion(PropRegion, key, new VLRegion(n->region));
  delete previous;
}

// Visit 4: the pattern over the region, the name and the parameter rows in
// the boxes their containers got, then what hangs below the box (its lines
// start from the box).
template <class N>
void drawBox(N* n, std::initializer_list<int> hanging) {
  drawPattern(n->pattern, n->layout, n->region);
  drawParts(n, hanging);
  walkRoles(n, hanging);
}
}  // namespace

#define WM_VIEW_TARGET_BOX(rule, Class, pattern, navigatedPattern, hanging)                    \
  typedef rt::ClassVisit<_TP##rule, VLObjectPointer> rule##_visit;                             \
  void _VS1##rule(NODEPTR node, const rt::Out&) {                                              \
    rule##_visit n(node, enclosingElementHandle, enclosing##Class##Element, rt::firstVisit);   \
    measureBox(n.node(), pattern##Instance, navigatedPattern##Instance, {WM_UNPAREN hanging}); \
  }                                                                                            \
  void _VS2##rule(NODEPTR node, const rt::Out& out) {                                          \
    rule##_visit n(node, enclosingElementHandle, enclosing##Class##Element, rt::laterVisit);   \
    placeBox(n.node(), out);                                                                   \
  }                                                                                            \
  void _VS3##rule(NODEPTR node, const rt::Out&) {                                              \
    rule##_visit n(node, enclosingElementHandle, enclosing##Class##Element, rt::laterVisit);   \
    rt::Provide<VLRegion> region(enclosingElementRegion, &n->region);                          \
    storeRegion(n.node());                                                                     \
  }                                                                                            \
  void _VS4##rule(NODEPTR node, const rt::Out&) {                                              \
    rule##_visit n(node, enclosingElementHandle, enclosing##Class##Element, rt::laterVisit);   \
    rt::Provide<VLRegion> region(enclosingElementRegion, &n->region);                          \
    drawBox(n.node(), {WM_UNPAREN hanging});                                                   \
  }
#define WM_DRAWN_TABLE "views/rootView/drawn.def"
#include "views/common/viewFamilies.inc"

}  // namespace rootView
