// A form in its frame: the box of the pattern that tells what it submits to
// (a web page or nothing yet: TFormularGDrawing, anything else:
// TFormularRDrawing), at the left of its slot and as high as the slot,
// around the area of its rows, the name of its target and the list of its
// actual parameters.
#include "views/webPageView/frame.h"

namespace webPageView {

namespace {
typedef rt::ClassVisit<_TPpwebPageView_Formular, VLObjectPointer> FormVisit;

// The target's class is asked only of a target that is set.
VisDrawing &formPattern(MEFormular *form) {
  VLObjectPointer target = handleOf(form->get_action());
  if (!target.get()) return TFormularGDrawingInstance;
  VLString type = evalGlobal(buildList(VLValue("c::getClassName"), target));
  return std::string(type.getString()) == "WebPage"
             ? static_cast<VisDrawing &>(TFormularGDrawingInstance)
             : static_cast<VisDrawing &>(TFormularRDrawingInstance);
}
}  // namespace

void _VS1pwebPageView_Formular(NODEPTR node, const rt::Out &) {
  numberRow<_TPpwebPageView_Formular>(node);
}

void _VS2pwebPageView_Formular(NODEPTR node, const rt::Out &out) {
  FormVisit n(node, enclosingElementHandle, enclosingFormularElement, rt::firstVisit);
  std::vector<VisContainerPosition2 *> entries;
  {
    KeepListRun keep;
    measureChildren(n.node(), entries);
  }
  VLPoint size = layOutBoxOf(n.node(), formPattern(n->element), entries);
  out.put<int>(0, measureListElement(n->index, size, n->along, n->gap));
}

void _VS3pwebPageView_Formular(NODEPTR node, const rt::Out &) {
  FormVisit n(node, enclosingElementHandle, enclosingFormularElement, rt::laterVisit);
  ListSlot slot = placeListElement(n->index, n->along);
  drawBoxIn(n.node(), slot.position, slot.size, VLRegion::AlignStart, VLRegion::AlignFill);
  {
    KeepListRun keep;
    drawParts(n.node());
  }
  finishListElement(n->elementHandle, n->index, slot, n->gap);
}

// The area of the form's rows: one row per element under four columns 10
// apart, as wide as their widest cells (30 without rows), the rows as high
// as the area; an insertion line along its bottom edge appends an element.
void _VS1pwebPageView_Formular_elements(NODEPTR node, const rt::Out &out) {
  _TPpwebPageView_Formular_elements *n = static_cast<_TPpwebPageView_Formular_elements *>(node);
  n->inset = VLPoint(0, 0);
  n->contentSize = measureFormRows(n);
  out.put<VisContainerPosition2 *>(0, partEntry(n, n->contentSize, "elements"));
}

void _VS2pwebPageView_Formular_elements(NODEPTR node, const rt::Out &) {
  _TPpwebPageView_Formular_elements *n = static_cast<_TPpwebPageView_Formular_elements *>(node);
  VLPoint size, position;
  giveBox(n->layout, size, position);
  VLRegion rows(position.plus(n->inset.dividedBy(2)), size.minus(n->inset));
  drawFormRows(n, rows);
  VLPoint bottom = rows.origin().plus(VLPoint(0, rows.size().y()));
  tclProc::vlDraw::createInsertionLineBetween(
      VLObjectPointer((*enclosingFormularElement)->get_elements()), bottom,
      bottom.plus(VLPoint(rows.size().x(), 0)));
}

}  // namespace webPageView
