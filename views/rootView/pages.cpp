// The boxes of web pages and web actions in a zone's web-target area: each
// takes its pattern (with the navigation marker when a navigation-bar element
// targets it), registers with the zone's solver, reads its solved position,
// stores its canvas region on its element's definition key for the
// connection lines, and draws itself with its name, its parameters and what
// hangs below it.
#include "views/rootView/labels.h"

#include "codegen/properties.h"
#include "shell/drawing.h"

namespace rootView {

namespace {
const VLPoint boxInset(0, 0);
const VLPoint boxMinimum(0, 0);
// The navigation-bar elements whose target is the element.
const char *const navigationTargets = "THIS.IVALUE[NavigationBarElement.target]";

// What differs between a page box and an action box.
struct BoxKind {
  VisDrawing *plain;
  VisDrawing *inNavigation;  // drawn when a navigation-bar element targets the element
  VisContainerPosition2 **paramsEntry;
  VLPoint *paramsGivenSize, *paramsGivenPosition;
};
const BoxKind pageBox = {&TWebPagerootViewDrawingInstance, &TWebPageInNavirootViewDrawingInstance,
                         &WebPage_formalParameter_entry, &WebPage_formalParameter_givenSize,
                         &WebPage_formalParameter_givenPosition};
const BoxKind actionBox = {&TWebActionrootViewDrawingInstance,
                           &TWebActionInNavirootViewDrawingInstance,
                           &WebAction_formalParameter_entry, &WebAction_formalParameter_givenSize,
                           &WebAction_formalParameter_givenPosition};

// Visit 1, after the children's visit 1 left the name label's entry and the
// parameter list's: the pattern laid out around them, the box registered
// with the zone's solver at the element's position.
template <class N>
void measureBox(N *n, const BoxKind &k, VisContainerPosition2 *nameEntry) {
  n->positionRole = n->element->get_position();
  bool targeted = tclProc::treePath::eval(n->elementHandle, navigationTargets).length() != 0;
  n->inset = boxInset;
  PatternLayout p = layOutPattern(targeted ? *k.inNavigation : *k.plain, n->elementHandle,
                                  {nameEntry, *k.paramsEntry});
  n->pattern = p.pattern;
  n->layout = p.layout;
  n->naturalSize = p.naturalSize;
  n->size = viewBox::required(n->naturalSize, n->inset, boxMinimum);
  n->placement = (*enclosingTargetsSolver)->addElement(VLObjectPointer(n->positionRole), n->size);
}

// Visit 2: the solved position; the far corner goes to the caller.
template <class N>
void placeBox(N *n, const rt::Out &out) {
  n->position = n->placement->origin();
  out.put<VLPoint>(0, n->position.plus(n->size));
}

// Visit 3: the box's canvas region, and a copy of it on the element's key,
// replacing (and releasing) the copy of the previous run.
template <class N>
void storeRegion(N *n) {
  VLPoint available = (*enclosingTargetsOrigin).plus(n->position).plus(n->inset.dividedBy(2));
  n->region = VLRegion(available, n->size.minus(n->inset))
                  .alignedRegion(n->naturalSize, VLRegion::AlignFill, VLRegion::AlignFill);
  DefTableKey key = getDefinitionKey(n->elementHandle);
  if (!key) return;
  VLRegion *previous = GetVLRegion(PropRegion, key, nullptr);
  ResetVLRegion(PropRegion, key, new VLRegion(n->region));
  delete previous;
}

// Visit 4, before what hangs below the box: the pattern over the region,
// then the name and the parameter rows in the boxes their containers got.
template <class N, class Name, class Params>
void drawBox(N *n, const BoxKind &k) {
  drawPattern(n->pattern, n->layout, n->region);
  drawLabelOf<Name>(child<symbolOf<Name>>(n));
  giveBox(child<symbolOf<Params>>(n)->layout, *k.paramsGivenSize, *k.paramsGivenPosition);
  Visit(VS2MAP, child<symbolOf<Params>>(n));
}
}  // namespace

// ------------------------------------------------------------ web pages

typedef rt::ClassVisit<_TPprootView_WebPage, VLObjectPointer> PageVisit;

void _VS1prootView_WebPage(NODEPTR node, const rt::Out &) {
  PageVisit n(node, enclosingElementHandle, enclosingWebPageElement, rt::firstVisit);
  VisContainerPosition2 *nameEntry = nullptr;
  Visit(VS1MAP, child<Sym::rootView_WebPage_name>(n), &nameEntry);
  VisitChildren<Sym::rootView_WebPage_formalParameter, Sym::rootView_WebPage_title,
                Sym::rootView_WebPage_styleSheetBlock, Sym::rootView_WebPage_position>(VS1MAP, n);
  measureBox(n.node(), pageBox, nameEntry);
}

void _VS2prootView_WebPage(NODEPTR node, const rt::Out &out) {
  PageVisit n(node, enclosingElementHandle, enclosingWebPageElement, rt::laterVisit);
  placeBox(n.node(), out);
}

void _VS3prootView_WebPage(NODEPTR node, const rt::Out &) {
  PageVisit n(node, enclosingElementHandle, enclosingWebPageElement, rt::laterVisit);
  rt::Provide<VLRegion> region(enclosingElementRegion, &n->region);
  storeRegion(n.node());
}

// The page's content hangs below it: its forms draw their lines from the box.
void _VS4prootView_WebPage(NODEPTR node, const rt::Out &) {
  PageVisit n(node, enclosingElementHandle, enclosingWebPageElement, rt::laterVisit);
  rt::Provide<VLRegion> region(enclosingElementRegion, &n->region);
  drawBox<_TPprootView_WebPage, _TPprootView_WebPage_name, _TPprootView_WebPage_formalParameter>(
      n.node(), pageBox);
  Visit(VS1MAP, child<Sym::rootView_WebPage_frame>(n));
}

// ------------------------------------------------------------ web actions

typedef rt::ClassVisit<_TPprootView_WebAction, VLObjectPointer> ActionVisit;

void _VS1prootView_WebAction(NODEPTR node, const rt::Out &) {
  ActionVisit n(node, enclosingElementHandle, enclosingWebActionElement, rt::firstVisit);
  VisContainerPosition2 *nameEntry = nullptr;
  Visit(VS1MAP, child<Sym::rootView_WebAction_name>(n), &nameEntry);
  VisitChildren<Sym::rootView_WebAction_formalParameter, Sym::rootView_WebAction_position>(VS1MAP,
                                                                                           n);
  measureBox(n.node(), actionBox, nameEntry);
}

void _VS2prootView_WebAction(NODEPTR node, const rt::Out &out) {
  ActionVisit n(node, enclosingElementHandle, enclosingWebActionElement, rt::laterVisit);
  placeBox(n.node(), out);
}

void _VS3prootView_WebAction(NODEPTR node, const rt::Out &) {
  ActionVisit n(node, enclosingElementHandle, enclosingWebActionElement, rt::laterVisit);
  rt::Provide<VLRegion> region(enclosingElementRegion, &n->region);
  storeRegion(n.node());
}

// Below an action hang its success page and its operations, whose lines
// start from the box.
void _VS4prootView_WebAction(NODEPTR node, const rt::Out &) {
  ActionVisit n(node, enclosingElementHandle, enclosingWebActionElement, rt::laterVisit);
  rt::Provide<VLRegion> region(enclosingElementRegion, &n->region);
  drawBox<_TPprootView_WebAction, _TPprootView_WebAction_name,
          _TPprootView_WebAction_formalParameter>(n.node(), actionBox);
  Visit(VS1MAP, child<Sym::rootView_WebAction_successpage>(n));
  Visit(VS1MAP, child<Sym::rootView_WebAction_operations>(n));
}

}  // namespace rootView
