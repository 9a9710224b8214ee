// The icons of the application box: the navigation bar, the style sheet and
// the meta information, each a fixed pattern in its frame's container that
// shows no value of its element; the element only owns the drawn items.
#include "views/rootView/layout.h"

namespace rootView {

namespace {
const VLPoint noInset(0, 0);

// Visit 1: the element made known to the subtree while the children are
// walked, then the pattern laid out with no sub-elements; its natural size
// goes to the frame around the icon.
template <class N, class E>
void measureIcon(NODEPTR node, rt::Remote<E *> &enclosingElement, VisDrawing &drawing,
                 VLPoint &size) {
  rt::ClassVisit<N, VLObjectPointer> n(node, enclosingElementHandle, enclosingElement,
                                       rt::firstVisit);
  _G::visitChildren(n.node());
  PatternLayout p = layOutPattern(drawing, n->elementHandle, {});
  n->pattern = p.pattern;
  n->layout = p.layout;
  n->naturalSize = p.naturalSize;
  n->inset = noInset;
  size = viewBox::required(n->naturalSize, n->inset);
}

// Visit 2: the pattern stretched over the whole box the frame hands on.
template <class N>
void drawIcon(NODEPTR node, const VLPoint &size, const VLPoint &position) {
  N *n = static_cast<N *>(node);
  drawPattern(n->pattern, n->layout,
              viewBox::place(position, size, n->inset, n->naturalSize));
}
}  // namespace

// Class, pattern, the variables the frame reads and writes
#define WM_ICON(Class, Pattern, size, allocPrefix)                                             \
  void _VS1prootView_##Class(NODEPTR n, const rt::Out &) {                                     \
    measureIcon<_TPprootView_##Class>(n, enclosing##Class##Element, Pattern##Instance, size); \
  }                                                                                            \
  void _VS2prootView_##Class(NODEPTR n, const rt::Out &) {                                     \
    drawIcon<_TPprootView_##Class>(n, allocPrefix##Size, allocPrefix##Position);               \
  }
WM_ICON(NavigationBar, TNavigationBarIconDrawing, navigationBarIconSize, navigationBarIconAlloc)
WM_ICON(StyleSheet, TStyleSheetIconDrawing, styleSheetIconSize, styleSheetIconAlloc)
WM_ICON(MetaInformation, TMetaInfoDrawing, metaIconSize, metaIconAlloc)
#undef WM_ICON

}  // namespace rootView
