// The frame of the root view: the Root's white background, the web
// application box with its name and the frames around its zone and icons,
// the library branch, the name leaves and the role-value leaves.
#include "views/rootView/labels.h"

namespace rootView {

// ------------------------------------------------------------ shared steps

PatternLayout layOutPattern(VisDrawing &drawing, const VLObjectPointer &owner,
                            std::initializer_list<VisContainerPosition2 *> entries) {
  PatternLayout out;
  out.pattern = Adopt(drawing.createTrafo());
  out.pattern->object = owner;
  VisContainerPosition2PtrList list = nullptr;
  for (VisContainerPosition2 *e : entries)
    list = AppVisContainerPosition2PtrList(list, ConsVisContainerPosition2PtrList(e, nullptr));
  out.pattern->setSubElements(list);
  out.layout = out.pattern->layout();
  out.naturalSize = out.layout->getNaturalSize();
  return out;
}

void drawPattern(VisDrawingTrafo *pattern, VisContainerInterface2 *layout, const VLRegion &region) {
  viewBox::allot(layout, region);
  pattern->draw(0, VLObjectPointer());
}

void giveBox(VisContainerInterface2 *sub, VLPoint &size, VLPoint &position) {
  size = sub->getSize();
  position = sub->getPosition();
}

void readRoleValue(ObservedType *role, bool reference) {
  VLValue value = role->getValue();
  if (reference) VLObjectPointer checked(value);
}

// ------------------------------------------------------------ name leaves

namespace {
// The name of the enclosing element in the font of the key, for the
// container "name"; drawn centred in the box the parent gave.
template <class N>
VisContainerPosition2 *measureNameLeaf(NODEPTR node, const char *fontKey) {
  return measureNameLabel(static_cast<N *>(node), fontKey, "name");
}
template <class N>
void drawNameLeaf(NODEPTR node, const VLPoint &size, const VLPoint &position, const char *colour) {
  N *n = static_cast<N *>(node);
  drawLabel(n, n->owner, size, position, colour);
}
}  // namespace

void _VS1prootView_WebApplication_name(NODEPTR n, const rt::Out &) {
  WebApplication_name_entry = measureNameLeaf<_TPprootView_WebApplication_name>(n, "_headline");
}
void _VS2prootView_WebApplication_name(NODEPTR n, const rt::Out &) {
  drawNameLeaf<_TPprootView_WebApplication_name>(n, WebApplication_name_givenSize,
                                                 WebApplication_name_givenPosition, "black");
}
void _VS1prootView_SubWebZone_name(NODEPTR n, const rt::Out &out) {
  out.put<VisContainerPosition2 *>(0, measureNameLeaf<_TPprootView_SubWebZone_name>(n, "_standard"));
}
void _VS2prootView_SubWebZone_name(NODEPTR n, const rt::Out &) {
  drawNameLeaf<_TPprootView_SubWebZone_name>(n, SubWebZone_name_givenSize,
                                             SubWebZone_name_givenPosition, "black");
}
void _VS1prootView_WebRole_name(NODEPTR n, const rt::Out &) {
  WebRole_name_entry = measureNameLeaf<_TPprootView_WebRole_name>(n, "_standard");
}
void _VS2prootView_WebRole_name(NODEPTR n, const rt::Out &) {
  drawNameLeaf<_TPprootView_WebRole_name>(n, WebRole_name_givenSize, WebRole_name_givenPosition,
                                          "#b4c1de");
}

// ------------------------------------------------------------ role-value leaves

// leaf rule, enclosing class, role, 1 for an object reference
#define WM_ROLE_VALUE_LEAF(rule, Owner, role, reference)                  \
  void _VS1##rule(NODEPTR, const rt::Out &) {                             \
    readRoleValue((*enclosing##Owner##Element)->get_##role(), reference); \
  }
WM_ROLE_VALUE_LEAF(prootView_Library_name, Library, name, 0)
WM_ROLE_VALUE_LEAF(prootView_NavigationElement_code, NavigationElement, code, 0)
WM_ROLE_VALUE_LEAF(prootView_NavigationElement_name, NavigationElement, name, 0)
WM_ROLE_VALUE_LEAF(prootView_WebApplication_imagePath, WebApplication, imagePath, 0)
WM_ROLE_VALUE_LEAF(prootView_RootWebZone_errorLink, RootWebZone, errorLink, 1)
WM_ROLE_VALUE_LEAF(prootView_RootWebZone_setSize, RootWebZone, setSize, 0)
WM_ROLE_VALUE_LEAF(prootView_SubWebZone_errorLink, SubWebZone, errorLink, 1)
WM_ROLE_VALUE_LEAF(prootView_SubWebZone_setSize, SubWebZone, setSize, 0)
WM_ROLE_VALUE_LEAF(prootView_SubWebZone_position, SubWebZone, position, 0)
WM_ROLE_VALUE_LEAF(prootView_WebRoleRef_role, WebRoleRef, role, 1)
#undef WM_ROLE_VALUE_LEAF

// ------------------------------------------------------------ the Root

namespace {
const VLPoint noInset(0, 0);
}

void _VS1prootView_Root(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPprootView_Root, VLObjectPointer> n(node, enclosingElementHandle,
                                                       enclosingRootElement, rt::firstVisit);
  rt::Provide<VLRegion> region(enclosingElementRegion, &n->region);
  Visit(VS1MAP, child<Sym::rootView_Root_webApp>(n));
  VLPoint content = Root_webApp_requiredSize;
  n->region = viewBox::place(VLPoint(10, 10), viewBox::required(content, noInset), noInset, content);
  viewBox::paint(n->elementHandle, n->region, noInset, "", "white", "");
  Root_webApp_givenSize = n->region.size();
  Root_webApp_givenPosition = n->region.origin();
  Visit(VS2MAP, child<Sym::rootView_Root_webApp>(n));
  Visit(VS3MAP, child<Sym::rootView_Root_webApp>(n));
  Visit(VS1MAP, child<Sym::rootView_Root_library>(n));
}

// The library branch is walked but not shown.
void _VS1prootView_Root_library(NODEPTR n, const rt::Out &out) { _VS1Child1(n, out); }
void _VS1prootView_Library_formularconditions(NODEPTR n, const rt::Out &out) { _VS1Child1(n, out); }
void _VS1prootView_Library_navigationElement(NODEPTR n, const rt::Out &out) { _VS1Child1(n, out); }
void _VS1prootView_Library(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPprootView_Library, VLObjectPointer> n(node, enclosingElementHandle,
                                                          enclosingLibraryElement, rt::firstVisit);
  Visit(VS1MAP, child<Sym::rootView_Library_name>(n));
  Visit(VS1MAP, child<Sym::rootView_Library_formularconditions>(n));
  Visit(VS1MAP, child<Sym::rootView_Library_navigationElement>(n));
}
void _VS1prootView_NavigationElement(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPprootView_NavigationElement, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingNavigationElementElement, rt::firstVisit);
  Visit(VS1MAP, child<Sym::rootView_NavigationElement_code>(n));
  Visit(VS1MAP, child<Sym::rootView_NavigationElement_name>(n));
}

// ------------------------------------------------------------ frames

void _VS1rule_1(NODEPTR n, const rt::Out &) {
  Visit(VS1MAP, child<Sym::rootView_WebApplication>(static_cast<_TPrule_1 *>(n)));
  Root_webApp_requiredSize = viewBox::required(WebApplication_requiredSize, noInset);
}
void _VS2rule_1(NODEPTR n, const rt::Out &) {
  VLRegion region = viewBox::place(Root_webApp_givenPosition, Root_webApp_givenSize, noInset,
                                   Root_webApp_requiredSize);
  viewBox::paint(*enclosingElementHandle, region, noInset, "", "white", "");
  WebApplication_givenSize = region.size();
  WebApplication_givenPosition = region.origin();
  Visit(VS2MAP, child<Sym::rootView_WebApplication>(static_cast<_TPrule_1 *>(n)));
}
void _VS3rule_1(NODEPTR n, const rt::Out &) {
  Visit(VS3MAP, child<Sym::rootView_WebApplication>(static_cast<_TPrule_1 *>(n)));
}

namespace {
// A frame of the application box around its zone or one of its icons: the
// wrapped node's size goes into a container of the application's pattern,
// and the box the container receives goes to the wrapped node.
struct ApplicationFrame {
  const char *container;
  VisContainerPosition2 **entry;
  const VLPoint *contentSize;  // left by the wrapped node's visit 1
  const VLPoint *givenSize, *givenPosition;
  VLPoint *childSize, *childPosition;
  bool white;
};

template <class N>
void measureFrame(NODEPTR node, const ApplicationFrame &f) {
  N *n = static_cast<N *>(node);
  Visit(VS1MAP, n->_desc1);  // the wrapped node, the chain rule's one child
  n->inset = noInset;
  n->size = viewBox::required(*f.contentSize, n->inset);
  n->layout = Adopt(viewBox::newInterface(n->size));
  *f.entry = AdoptNew<VisContainerPosition2>(n->layout, f.container);
}

template <class N>
void drawFrame(NODEPTR node, const ApplicationFrame &f) {
  N *n = static_cast<N *>(node);
  VLRegion region = viewBox::place(*f.givenPosition, *f.givenSize, n->inset, n->size);
  if (f.white) viewBox::paint(*enclosingElementHandle, region, n->inset, "", "white", "");
  *f.childSize = region.size();
  *f.childPosition = region.origin();
  Visit(VS2MAP, n->_desc1);
}

#define WM_FRAME(rule, child, container, size, allocPrefix, white)                         \
  const ApplicationFrame rule##Frame = {container,                                         \
                                        &WebApplication_##child##_entry,                   \
                                        &size,                                             \
                                        &WebApplication_##child##_givenSize,               \
                                        &WebApplication_##child##_givenPosition,           \
                                        &allocPrefix##Size,                                \
                                        &allocPrefix##Position,                            \
                                        white};
// rule, child, container, size left by the wrapped node, box given to it, painted
WM_FRAME(rule_2, webZone, "webZone", RootWebZone_requiredSize, RootWebZone_given, true)
WM_FRAME(rule_3, navigationBar, "NavigationBar", navigationBarIconSize, navigationBarIconAlloc, false)
WM_FRAME(rule_4, styleSheet, "Stylesheet", styleSheetIconSize, styleSheetIconAlloc, false)
WM_FRAME(rule_5, meta, "MetaInfos", metaIconSize, metaIconAlloc, false)
WM_FRAME(rule_6, database, "Database", databaseIconSize, databaseIconAlloc, false)
#undef WM_FRAME
}  // namespace

#define WM_FRAME_VISITS(rule)                                                              \
  void _VS1##rule(NODEPTR n, const rt::Out &) { measureFrame<_TP##rule>(n, rule##Frame); } \
  void _VS2##rule(NODEPTR n, const rt::Out &) { drawFrame<_TP##rule>(n, rule##Frame); }
WM_FRAME_VISITS(rule_2)
WM_FRAME_VISITS(rule_3)
WM_FRAME_VISITS(rule_4)
WM_FRAME_VISITS(rule_5)
WM_FRAME_VISITS(rule_6)
#undef WM_FRAME_VISITS
void _VS3rule_2(NODEPTR n, const rt::Out &) {
  Visit(VS3MAP, child<Sym::rootView_RootWebZone>(static_cast<_TPrule_2 *>(n)));
}

// ------------------------------------------------------------ the application box

void _VS1prootView_WebApplication(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPprootView_WebApplication, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingWebApplicationElement, rt::firstVisit);
  VisitChildren<Sym::rootView_WebApplication_name, Sym::rootView_WebApplication_webZone,
                Sym::rootView_WebApplication_navigationBar, Sym::rootView_WebApplication_styleSheet,
                Sym::rootView_WebApplication_frames, Sym::rootView_WebApplication_meta,
                Sym::rootView_WebApplication_database, Sym::rootView_WebApplication_roles,
                Sym::rootView_WebApplication_linksExtern, Sym::rootView_WebApplication_imagePath>(
      VS1MAP, n);
  n->inset = noInset;
  PatternLayout p = layOutPattern(
      TWebApplicationrootViewDrawingInstance, n->elementHandle,
      {WebApplication_name_entry, WebApplication_webZone_entry, WebApplication_navigationBar_entry,
       WebApplication_styleSheet_entry, WebApplication_frames_entry, WebApplication_meta_entry,
       WebApplication_database_entry, WebApplication_roles_entry, WebApplication_linksExtern_entry});
  n->pattern = p.pattern;
  n->layout = p.layout;
  n->naturalSize = p.naturalSize;
  WebApplication_requiredSize = viewBox::required(n->naturalSize, n->inset);
}

namespace {
// Gives a child of the application box the box its container received and
// runs the child's visit 2.
void drawChild(VisContainerPosition2 *entry, VLPoint &size, VLPoint &position, NODEPTR child) {
  giveBox(entry->subElement, size, position);
  Visit(VS2MAP, child);
}
#define WM_APPLICATION_CHILD(child, node) \
  drawChild(WebApplication_##child##_entry, WebApplication_##child##_givenSize, \
            WebApplication_##child##_givenPosition, node)
}  // namespace

void _VS2prootView_WebApplication(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPprootView_WebApplication, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingWebApplicationElement, rt::laterVisit);
  drawPattern(n->pattern, n->layout,
              viewBox::place(WebApplication_givenPosition, WebApplication_givenSize, n->inset,
                             n->naturalSize));
  WM_APPLICATION_CHILD(name, child<Sym::rootView_WebApplication_name>(n));
  WM_APPLICATION_CHILD(webZone, child<Sym::rootView_WebApplication_webZone>(n));
  WM_APPLICATION_CHILD(navigationBar, child<Sym::rootView_WebApplication_navigationBar>(n));
  WM_APPLICATION_CHILD(styleSheet, child<Sym::rootView_WebApplication_styleSheet>(n));
  WM_APPLICATION_CHILD(meta, child<Sym::rootView_WebApplication_meta>(n));
  WM_APPLICATION_CHILD(database, child<Sym::rootView_WebApplication_database>(n));
  WM_APPLICATION_CHILD(roles, child<Sym::rootView_WebApplication_roles>(n));
  WM_APPLICATION_CHILD(linksExtern, child<Sym::rootView_WebApplication_linksExtern>(n));
}

void _VS3prootView_WebApplication(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPprootView_WebApplication, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingWebApplicationElement, rt::laterVisit);
  Visit(VS3MAP, child<Sym::rootView_WebApplication_webZone>(n));
  WM_APPLICATION_CHILD(frames, child<Sym::rootView_WebApplication_frames>(n));
}
#undef WM_APPLICATION_CHILD

// ------------------------------------------------------------ the database icon

void _VS1prootView_DataBase(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPprootView_DataBase, VLObjectPointer> n(node, enclosingElementHandle,
                                                           rt::firstVisit);
  n->inset = noInset;
  PatternLayout p = layOutPattern(TDatabaseIconDrawingInstance, n->elementHandle, {});
  n->pattern = p.pattern;
  n->layout = p.layout;
  n->naturalSize = p.naturalSize;
  databaseIconSize = viewBox::required(n->naturalSize, n->inset);
}

void _VS2prootView_DataBase(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPprootView_DataBase, VLObjectPointer> n(node, enclosingElementHandle,
                                                           rt::laterVisit);
  drawPattern(n->pattern, n->layout,
              VLRegion(databaseIconAllocPosition.plus(n->inset.dividedBy(2)),
                       databaseIconAllocSize.minus(n->inset)));
}

}  // namespace rootView
