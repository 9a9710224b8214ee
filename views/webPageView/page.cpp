// The page box: the pattern of a web page laid out around its name, its
// formal parameters, its title and its frame, drawn at (10, 10); the frame
// stands on a white rectangle in the box's "frame" container, and the frame
// itself is its pattern around its components.
#include "views/webPageView/frame.h"

namespace webPageView {

namespace {
const VLPoint pageOrigin(10, 10);
}

void _VS1pwebPageView_WebPage(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPpwebPageView_WebPage, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingWebPageElement, rt::firstVisit);
  const std::initializer_list<int> unseen = {Sym::webPageView_WebPage_styleSheetBlock,
                                             Sym::webPageView_WebPage_position};
  std::vector<VisContainerPosition2 *> entries;
  measureChildren(n.node(), entries, unseen);
  layOutBoxOf(n.node(), TWebPageDrawingInstance, entries);
  drawBoxIn(n.node(), pageOrigin, n->naturalSize);
  drawParts(n.node(), unseen);
  walkRoles(n.node(), unseen);
}

// The page's frame: measured (visit 1), its entry for the "frame"
// container; drawn (visit 2) over a white rectangle in the box the
// container gave.
void _VS1rule_6(NODEPTR node, const rt::Out &out) {
  _TPrule_6 *n = static_cast<_TPrule_6 *>(node);
  n->inset = VLPoint(0, 0);
  n->size = VLPoint(0, 0);
  Visit(VS1MAP, onlyChild(n), &n->size);
  out.put<VisContainerPosition2 *>(0, partEntry(n, n->size, "frame"));
}

void _VS2rule_6(NODEPTR node, const rt::Out &) {
  _TPrule_6 *n = static_cast<_TPrule_6 *>(node);
  VLPoint size, position;
  giveBox(n->layout, size, position);
  viewBox::paint(*enclosingElementHandle, VLRegion(position, size), VLPoint(0, 0), "black", "white",
                 "");
  labelGivenSize = size;
  labelGivenPosition = position;
  Visit(VS2MAP, onlyChild(n));
}

// A frame: its pattern around the list of its components (visit 1 answers
// the size it needs), drawn in the box its holder gives (labelGivenSize at
// labelGivenPosition) before its components draw themselves.
typedef rt::ClassVisit<_TPpwebPageView_Frame, VLObjectPointer> FrameVisit;

void _VS1pwebPageView_Frame(NODEPTR node, const rt::Out &out) {
  FrameVisit n(node, enclosingElementHandle, enclosingFrameElement, rt::firstVisit);
  std::vector<VisContainerPosition2 *> entries;
  measureChildren(n.node(), entries);
  out.put<VLPoint>(0, layOutBoxOf(n.node(), TFrameDrawingInstance, entries));
}

void _VS2pwebPageView_Frame(NODEPTR node, const rt::Out &) {
  FrameVisit n(node, enclosingElementHandle, enclosingFrameElement, rt::laterVisit);
  drawBoxIn(n.node(), labelGivenPosition, labelGivenSize);
  drawParts(n.node());
}

}  // namespace webPageView
