// The frame of a page: it stands on a white rectangle in the "frame"
// container of the page box (the page box and the frame itself are rows of
// views/webPageView/drawn.def).
#include "views/webPageView/frame.h"

namespace webPageView {

// The page's frame: measured (visit 1), its entry for the "frame"
// container; drawn (visit 2) over a white rectangle in the box the
// container gave.
void _VS1rule_6(NODEPTR node, const rt::Out& out) {
  _TPrule_6* n = static_cast<_TPrule_6*>(node);
  n->inset = VLPoint(0, 0);
  n->size = VLPoint(0, 0);
  Visit(VS1MAP, onlyChild(n), &n->size);
  out.put<VisContainerPosition2*>(0, partEntry(n, n->size, "frame"));
}

void _VS2rule_6(NODEPTR node, const rt::Out&) {
  _TPrule_6* n = static_cast<_TPrule_6*>(node);
  VLPoint size, position;
  giveBox(n->layout, size, position);
  viewBox::paint(*enclosingElementHandle, VLRegion(position, size), VLPoint(0, 0), "black", "white",
                 "");
  labelGivenSize = size;
  labelGivenPosition = position;
  Visit(VS2MAP, onlyChild(n));
}

}  // namespace webPageView
