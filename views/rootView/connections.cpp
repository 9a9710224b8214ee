// The connection lines of the root view: a web action's success page and
// its operations' error handlers, and a form's action. Each line runs from
// the box being drawn to the region the target's box stored in this run
// (views/common/lines.inc); a target with no region of this run gets the
// loop below the source box. The success pages and error handlers that give
// the lines their looks are rows of views/rootView/drawn.def.
#include "views/rootView/frame.h"

#include "runtime/keyProperties.h"
#include "tcl/drawing.h"

namespace rootView {

// Made once and shared by every line that takes them (the lines never write
// their options).
const VLList& successLineOptions() {
  static const VLList options = buildList(VLValue("-arrow"), VLValue("last"));
  return options;
}
const VLList& errorLineOptions() {
  static const VLList options = buildList(VLValue("-arrow"), VLValue("last"), VLValue("-fill"),
                                          VLValue("red"), VLValue("-dash"), VLValue("2 2"));
  return options;
}

void _VS1prootView_ActionHandler(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPprootView_ActionHandler, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingActionHandlerElement, rt::firstVisit);
  walkChildren(n.node());
  drawLineTo(handleOf(n->element->get_targetpage()), *enclosingLineOptions);
}

void _VS1prootView_Formular(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPprootView_Formular, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingFormularElement, rt::firstVisit);
  walkChildren(n.node());
  // A form's line keeps its own look, whatever encloses the form.
  drawLineTo(handleOf(n->element->get_action()), successLineOptions());
}

// The operations that hold error handlers draw nothing themselves.
void _VS1prootView_DataBaseOperation(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPprootView_DataBaseOperation, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingDataBaseOperationElement, rt::firstVisit);
  walkChildren(n.node());
}
void _VS1prootView_DataBaseProjection(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPprootView_DataBaseProjection, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingDataBaseProjectionElement, rt::firstVisit);
  walkChildren(n.node());
}

}  // namespace rootView
