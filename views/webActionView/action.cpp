// The web action's diagram: its pattern, whose header holds the action's
// name above its formal parameters and whose body its operations above its
// success page, laid out around the four parts and drawn with its top-left
// corner at the diagram's origin (the action's stored position takes no
// part in this view).
#include "views/webActionView/frame.h"

namespace webActionView {

namespace {
const VLPoint noInset(0, 0);
const VLPoint diagramOrigin(10, 10);
}  // namespace

// The web action's one visit is the whole run: the parts measured (name,
// formal parameters, success page, operations), the pattern laid out around
// them and drawn, then every part drawn once in the box its container
// received; the position leaf last.
void _VS1pwebActionView_WebAction(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPpwebActionView_WebAction, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingWebActionElement, rt::firstVisit);
  std::vector<VisContainerPosition2*> entries;
  measureChildren(n.node(), entries, {Sym::webActionView_WebAction_position});
  VLPoint size = layOutBoxOf(n.node(), TWebActionDrawingInstance, entries, noInset, noInset);
  drawBoxIn(n.node(), diagramOrigin, size);
  drawParts(n.node());
  Visit(VS1MAP, child<Sym::webActionView_WebAction_position>(n.node()));
}

}  // namespace webActionView
