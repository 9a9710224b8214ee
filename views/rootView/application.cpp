// The frame of the root view: the Root's white background, the web
// application box and the frames around its zone and icons, the library
// branch, and the database icon.
#include "views/rootView/frame.h"

namespace rootView {

// ------------------------------------------------------------ the Root

namespace {
const VLPoint noInset(0, 0);
}

// The Root's visit is the whole run: the regions of this run's boxes live
// as long as it.
void _VS1prootView_Root(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPprootView_Root, VLObjectPointer> n(node, enclosingElementHandle,
                                                       enclosingRootElement, rt::firstVisit);
  RunRegionsScope regions;
  rt::Provide<VLRegion> region(enclosingElementRegion, &n->region);
  Visit(VS1MAP, child<Sym::rootView_Root_webApp>(n.node()));
  VLPoint content = Root_webApp_requiredSize;
  n->region =
      viewBox::place(VLPoint(10, 10), viewBox::required(content, noInset), noInset, content);
  viewBox::paint(n->elementHandle, n->region, noInset, "", "white", "");
  Root_webApp_givenSize = n->region.size();
  Root_webApp_givenPosition = n->region.origin();
  Visit(VS2MAP, child<Sym::rootView_Root_webApp>(n.node()));
  Visit(VS3MAP, child<Sym::rootView_Root_webApp>(n.node()));
  Visit(VS1MAP, child<Sym::rootView_Root_library>(n.node()));
}

// The library branch is walked but not shown.
void _VS1prootView_Root_library(NODEPTR n, const rt::Out& out) { _VS1Child1(n, out); }
void _VS1prootView_Library_formularconditions(NODEPTR n, const rt::Out& out) { _VS1Child1(n, out); }
void _VS1prootView_Library_navigationElement(NODEPTR n, const rt::Out& out) { _VS1Child1(n, out); }
void _VS1prootView_Library(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPprootView_Library, VLObjectPointer> n(node, enclosingElementHandle,
                                                          enclosingLibraryElement, rt::firstVisit);
  walkChildren(n.node());
}
void _VS1prootView_NavigationElement(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPprootView_NavigationElement, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingNavigationElementElement, rt::firstVisit);
  walkChildren(n.node());
}

// ------------------------------------------------------------ frames

void _VS1rule_1(NODEPTR n, const rt::Out&) {
  Visit(VS1MAP, onlyChild(static_cast<_TPrule_1*>(n)));
  Root_webApp_requiredSize = viewBox::required(WebApplication_requiredSize, noInset);
}
void _VS2rule_1(NODEPTR n, const rt::Out&) {
  VLRegion region = viewBox::place(Root_webApp_givenPosition, Root_webApp_givenSize, noInset,
                                   Root_webApp_requiredSize);
  viewBox::paint(*enclosingElementHandle, region, noInset, "", "white", "");
  WebApplication_givenSize = region.size();
  WebApplication_givenPosition = region.origin();
  Visit(VS2MAP, onlyChild(static_cast<_TPrule_1*>(n)));
}
void _VS3rule_1(NODEPTR n, const rt::Out&) { Visit(VS3MAP, onlyChild(static_cast<_TPrule_1*>(n))); }

namespace {
// A frame of the application box around its zone or one of its icons: the
// wrapped node's size goes into a container of the application's pattern
// (the frame answers the entry), and the box the container received goes
// to the wrapped node.
struct ApplicationFrame {
  const char* container;
  const VLPoint* contentSize;  // left by the wrapped node's visit 1
  VLPoint *childSize, *childPosition;
  bool white;
};

template <class N>
VisContainerPosition2* measureFrame(NODEPTR node, const ApplicationFrame& f) {
  N* n = static_cast<N*>(node);
  Visit(VS1MAP, onlyChild(n));
  n->inset = noInset;
  n->size = viewBox::required(*f.contentSize, n->inset);
  n->layout = newInterface(n->size);
  return Own<VisContainerPosition2>(n->layout, f.container);
}

template <class N>
void drawFrame(NODEPTR node, const ApplicationFrame& f) {
  N* n = static_cast<N*>(node);
  VLPoint givenSize, givenPosition;
  giveBox(n->layout, givenSize, givenPosition);
  VLRegion region = viewBox::place(givenPosition, givenSize, n->inset, n->size);
  if (f.white) viewBox::paint(*enclosingElementHandle, region, n->inset, "", "white", "");
  *f.childSize = region.size();
  *f.childPosition = region.origin();
  Visit(VS2MAP, onlyChild(n));
}

#define WM_FRAME(rule, container, size, allocPrefix, white)                   \
  const ApplicationFrame rule##Frame = {container, &size, &allocPrefix##Size, \
                                        &allocPrefix##Position, white};
// rule, container, size left by the wrapped node, box given to it, painted
WM_FRAME(rule_2, "webZone", RootWebZone_requiredSize, RootWebZone_given, true)
WM_FRAME(rule_3, "NavigationBar", navigationBarIconSize, navigationBarIconAlloc, false)
WM_FRAME(rule_4, "Stylesheet", styleSheetIconSize, styleSheetIconAlloc, false)
WM_FRAME(rule_5, "MetaInfos", metaIconSize, metaIconAlloc, false)
WM_FRAME(rule_6, "Database", databaseIconSize, databaseIconAlloc, false)
#undef WM_FRAME
}  // namespace

#define WM_FRAME_VISITS(rule)                                                    \
  void _VS1##rule(NODEPTR n, const rt::Out& out) {                               \
    out.put<VisContainerPosition2*>(0, measureFrame<_TP##rule>(n, rule##Frame)); \
  }                                                                              \
  void _VS2##rule(NODEPTR n, const rt::Out&) { drawFrame<_TP##rule>(n, rule##Frame); }
WM_FRAME_VISITS(rule_2)
WM_FRAME_VISITS(rule_3)
WM_FRAME_VISITS(rule_4)
WM_FRAME_VISITS(rule_5)
WM_FRAME_VISITS(rule_6)
#undef WM_FRAME_VISITS
void _VS3rule_2(NODEPTR n, const rt::Out&) { Visit(VS3MAP, onlyChild(static_cast<_TPrule_2*>(n))); }

// ------------------------------------------------------------ the application box

typedef rt::ClassVisit<_TPprootView_WebApplication, VLObjectPointer> ApplicationVisit;

// Visit 1: the children answer the entries of the application's pattern.
void _VS1prootView_WebApplication(NODEPTR node, const rt::Out&) {
  ApplicationVisit n(node, enclosingElementHandle, enclosingWebApplicationElement, rt::firstVisit);
  std::vector<VisContainerPosition2*> entries;
  measureChildren(n.node(), entries);
  WebApplication_requiredSize =
      layOutBoxOf(n.node(), TWebApplicationrootViewDrawingInstance, entries, noInset);
}

// Visit 2: the pattern, then every part but the frames list, which draws
// in visit 3 after the zone's targets.
void _VS2prootView_WebApplication(NODEPTR node, const rt::Out&) {
  ApplicationVisit n(node, enclosingElementHandle, enclosingWebApplicationElement, rt::laterVisit);
  drawBoxIn(n.node(), WebApplication_givenPosition, WebApplication_givenSize);
  drawParts(n.node(), {Sym::rootView_WebApplication_frames});
}

void _VS3prootView_WebApplication(NODEPTR node, const rt::Out&) {
  ApplicationVisit n(node, enclosingElementHandle, enclosingWebApplicationElement, rt::laterVisit);
  Visit(VS3MAP, child<Sym::rootView_WebApplication_webZone>(n.node()));
  Visit(VS2MAP, child<Sym::rootView_WebApplication_frames>(n.node()));
}

// ------------------------------------------------------------ the database icon

void _VS1prootView_DataBase(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPprootView_DataBase, VLObjectPointer> n(node, enclosingElementHandle,
                                                           rt::firstVisit);
  databaseIconSize = layOutBox(n.node(), TDatabaseIconDrawingInstance, {}, noInset);
}

void _VS2prootView_DataBase(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPprootView_DataBase, VLObjectPointer> n(node, enclosingElementHandle,
                                                           rt::laterVisit);
  drawPattern(n->pattern, n->layout,
              VLRegion(databaseIconAllocPosition.plus(n->inset.dividedBy(2)),
                       databaseIconAllocSize.minus(n->inset)));
}

}  // namespace rootView
