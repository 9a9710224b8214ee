// The boxes of the web action view that stand in container lists (the PHP
// operation, the database operation and projection, the action handler),
// the lists of action handlers (an operation's error handlers, the success
// page) and the text boxes inside them (the "PHP-Script" label, a database
// operation's filter, a handler's target page), one row each in
// views/webActionView/drawn.def.
//
// A box measures its contents before itself and draws itself before its
// contents. Its own lists use the list chains (element counter, placement
// offset, spare length) while the box is visited, so the box takes its
// place from the chains before its children's visits; it draws as the kit's
// boxes that hold lists do (drawListBox, views/common/nestedLists.inc: the
// chains kept aside while its parts draw, then advanced past the box).
#include "views/webActionView/frame.h"

namespace webActionView {

namespace {
const VLPoint noInset(0, 0);
const char* const textFontKey = "_standard";
// Made at first use, not before the program starts (the interpreter makes
// the values).
const VLString& textColour() { return VLKEPT("black"); }
// What a text box shows for a reference that is unset or has no name.
const char* const unsetReference = "###";

// The entry a box's child answered in visit 1, kept by the child's place
// among the box's children (the pattern takes them in child order).
template <class N>
VisContainerPosition2*& entryAt(N* n, int k) {
  return k == 1 ? n->entry1 : k == 2 ? n->entry2 : n->entry3;
}

// Visit 1 of the children of the listed roles, in child order, each entry
// kept at the child's place.
template <class N>
void measureRolesOf(N* n, std::initializer_list<int> roles) {
  int k = 0;
  forEachChild(n, [&](NODEPTR kid, int symbol) {
    ++k;
    if (!isOneOf(symbol, roles)) return;
    VisContainerPosition2* entry = nullptr;
    Visit(VS1MAP, kid, &entry);
    entryAt(n, k) = entry;
  });
}

// Visit 1 of a box: the children measured first (their lists restart the
// element counter), then the box's own place, counted from the value the
// counter had when its list reached it.
template <class N>
void numberListBox(N* n, std::initializer_list<int> first) {
  int index = listElementCounter;
  n->entry1 = n->entry2 = n->entry3 = nullptr;
  measureRolesOf(n, first);
  n->index = index;
  listElementCounter = index + 1;
}

// Visit 2: the later children measured, the pattern laid out around every
// child's entry in child order; the box's height and gap go into its list,
// its width to the caller.
template <class N>
void measureListBox(N* n, VisDrawing& pattern, std::initializer_list<int> later,
                    const rt::Out& out) {
  measureRolesOf(n, later);
  std::vector<VisContainerPosition2*> entries;
  for (int k = 1; k <= 3; ++k)
    if (VisContainerPosition2* entry = entryAt(n, k)) entries.push_back(entry);
  VLPoint size = layOutBoxOf(n, pattern, entries, noInset, noInset);
  out.put<int>(0, measureListElement(n->index, size, n->along, n->gap));
}

// The look of an action handler: an error handler's beside its operation,
// the success page's a web page's.
VisDrawing& handlerPattern() {
  if (*enclosingErrorHandlerFlag != 0) return TActionHandlerDrawingInstance;
  return TWebPagerootViewDrawingInstance;
}

// A text box of a reference: the font asked first, then the name of the
// referenced element as seen from the enclosing element ("###" when the
// reference is unset or the name empty), measured.
template <class N>
VisContainerPosition2* measureReferenceLabel(N* n, ObservedType* role, const char* container) {
  n->role = role;
  n->target = handleOf(n->role);
  n->owner = *enclosingElementHandle;
  startLabel(n, textFontKey);
  VLString name(unsetReference);
  if (!n->target.isNull()) name = tclProc::vlDraw::getRelativeName(n->target, n->owner);
  return finishLabel(n, name.isEmpty() ? VLString(unsetReference) : name, container);
}
}  // namespace

#define WM_VIEW_LIST_BOX(rule, Class, pattern, kindX, first, later)                          \
  typedef rt::ClassVisit<_TP##rule, VLObjectPointer> rule##_visit;                           \
  void _VS1##rule(NODEPTR node, const rt::Out&) {                                            \
    rule##_visit n(node, enclosingElementHandle, enclosing##Class##Element, rt::firstVisit); \
    numberListBox(n.node(), {WM_UNPAREN first});                                             \
  }                                                                                          \
  void _VS2##rule(NODEPTR node, const rt::Out& out) {                                        \
    rule##_visit n(node, enclosingElementHandle, enclosing##Class##Element, rt::laterVisit); \
    measureListBox(n.node(), pattern, {WM_UNPAREN later}, out);                              \
  }                                                                                          \
  void _VS3##rule(NODEPTR node, const rt::Out&) {                                            \
    rule##_visit n(node, enclosingElementHandle, enclosing##Class##Element, rt::laterVisit); \
    drawListBox(n.node(), kindX);                                                            \
  }
#define WM_VIEW_HANDLER_LIST(rule, Class, getter, container, flagValue)                      \
  namespace {                                                                                \
  const ContainerList rule##_list = {container, 1, 0, 30,                                    \
                                     [] { return (*enclosing##Class##Element)->getter(); }}; \
  }                                                                                          \
  void _VS1##rule(NODEPTR node, const rt::Out& out) {                                        \
    _TP##rule* n = static_cast<_TP##rule*>(node);                                            \
    rt::Provide<int> flag(enclosingErrorHandlerFlag, &n->errorHandler);                      \
    n->errorHandler = flagValue;                                                             \
    out.put<VisContainerPosition2*>(0, measureContainerList<_TP##rule>(n, rule##_list));     \
  }                                                                                          \
  void _VS2##rule(NODEPTR node, const rt::Out&) {                                            \
    _TP##rule* n = static_cast<_TP##rule*>(node);                                            \
    rt::Provide<int> flag(enclosingErrorHandlerFlag, &n->errorHandler);                      \
    drawContainerList<_TP##rule>(n, rule##_list);                                            \
  }
#define WM_VIEW_FIXED_LABEL(rule, text, container)                                 \
  void _VS1##rule(NODEPTR node, const rt::Out& out) {                              \
    _TP##rule* n = static_cast<_TP##rule*>(node);                                  \
    n->owner = *enclosingElementHandle;                                            \
    startLabel(n, textFontKey);                                                    \
    out.put<VisContainerPosition2*>(0, finishLabel(n, VLString(text), container)); \
  }                                                                                \
  void _VS2##rule(NODEPTR node, const rt::Out&) {                                  \
    _TP##rule* n = static_cast<_TP##rule*>(node);                                  \
    drawLabel(n, n->owner, textColour());                                          \
  }
#define WM_VIEW_REFERENCE_LABEL(rule, Class, getter, container)                       \
  void _VS1##rule(NODEPTR node, const rt::Out& out) {                                 \
    out.put<VisContainerPosition2*>(                                                  \
        0, measureReferenceLabel(static_cast<_TP##rule*>(node),                       \
                                 (*enclosing##Class##Element)->getter(), container)); \
  }                                                                                   \
  void _VS2##rule(NODEPTR node, const rt::Out&) {                                     \
    _TP##rule* n = static_cast<_TP##rule*>(node);                                     \
    drawLabel(n, n->owner, textColour());                                             \
  }
#define WM_DRAWN_TABLE "views/webActionView/drawn.def"
#include "views/common/viewFamilies.inc"

}  // namespace webActionView
