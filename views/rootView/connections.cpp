// The connection lines of the root view: a web action's success page and
// its operations' error handlers, and a form's action. Each line runs from
// the box being drawn to the region the target's box stored on the
// target's definition key in this run; a target with no stored region gets
// the loop below the source box.
#include "views/rootView/layout.h"

#include "codegen/properties.h"
#include "shell/drawing.h"

namespace rootView {

namespace {
VLList successLineOptions() { return buildList(VLValue("-arrow"), VLValue("last")); }
VLList errorLineOptions() {
  return buildList(VLValue("-arrow"), VLValue("last"), VLValue("-fill"), VLValue("red"),
                   VLValue("-dash"), VLValue("2 2"));
}

// One line from the enclosing box to the target's stored region, the
// enclosing box's own region when the target stored none.
void drawLineTo(ObservedType *targetRole, const VLList &options) {
  VLRegion fallback = *enclosingElementRegion;
  VLObjectPointer target(targetRole->getValue());
  VLRegion to = *GetVLRegion(PropRegion, getDefinitionKey(target), &fallback);
  // The line belongs to no element and keeps no intermediate points.
  drawConnectionLine(VLObjectPointer(nullptr), *enclosingElementRegion, to, options, VLPoint(),
                     VLObjectPointer(nullptr));
}

// A node that gives the action handlers below it the options of their lines.
template <class N>
void withLineOptions(NODEPTR node, const VLList &options) {
  N *n = static_cast<N *>(node);
  rt::Provide<VLList> provided(enclosingLineOptions, &n->options);
  n->options = options;
  Visit(VS1MAP, n->_desc1);
}
}  // namespace

void _VS1rule_9(NODEPTR n, const rt::Out &) {
  withLineOptions<_TPrule_9>(n, successLineOptions());
}

#define WM_ERROR_HANDLERS(Owner)                                                         \
  void _VS1prootView_##Owner##_errorhandler(NODEPTR n, const rt::Out &) {                \
    withLineOptions<_TPprootView_##Owner##_errorhandler>(n, errorLineOptions());         \
  }
WM_ERROR_HANDLERS(PHPOperation)
WM_ERROR_HANDLERS(DataBaseOperation)
WM_ERROR_HANDLERS(DataBaseProjection)
#undef WM_ERROR_HANDLERS

void _VS1prootView_ActionHandler(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPprootView_ActionHandler, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingActionHandlerElement, rt::firstVisit);
  Visit(VS1MAP, child<Sym::rootView_ActionHandler_targetpage>(n));
  Visit(VS1MAP, child<Sym::rootView_ActionHandler_params>(n));
  drawLineTo(n->element->get_targetpage(), *enclosingLineOptions);
}

void _VS1prootView_Formular(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPprootView_Formular, VLObjectPointer> n(node, enclosingElementHandle,
                                                           enclosingFormularElement,
                                                           rt::firstVisit);
  VisitChildren<Sym::rootView_Formular_styleSheetBlock, Sym::rootView_Formular_action,
                Sym::rootView_Formular_elements, Sym::rootView_Formular_datasource,
                Sym::rootView_Formular_actualParams>(VS1MAP, n);
  // A form's line keeps its own look, whatever encloses the form.
  drawLineTo(n->element->get_action(), successLineOptions());
}

// The operations that hold error handlers draw nothing themselves.
void _VS1prootView_DataBaseOperation(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPprootView_DataBaseOperation, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingDataBaseOperationElement, rt::firstVisit);
  VisitChildren<Sym::rootView_DataBaseOperation_errorhandler,
                Sym::rootView_DataBaseOperation_filter, Sym::rootView_DataBaseOperation_params>(
      VS1MAP, n);
}
void _VS1prootView_DataBaseProjection(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPprootView_DataBaseProjection, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingDataBaseProjectionElement, rt::firstVisit);
  VisitChildren<Sym::rootView_DataBaseProjection_errorhandler,
                Sym::rootView_DataBaseProjection_filter, Sym::rootView_DataBaseProjection_params>(
      VS1MAP, n);
}

}  // namespace rootView
