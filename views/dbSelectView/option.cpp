// The select-option view: the option's pattern at (10, 10) holds one text
// line per actual parameter, top to bottom (the formal parameter's name,
// "<-", the expressions, or "..." without one), each measured before any is
// drawn, with an insertion line above every line and one at the end.
#include "patterns/catalogue/Catalogue.h"
#include "views/dbSelectView/frame.h"

namespace dbSelectView {

namespace {
const VLPoint optionOrigin(10, 10);
}  // namespace

void _VS1pdbSelectView_FormularDataSourceSelectOption(NODEPTR node, const rt::Out &) {
  rt::ClassVisit<_TPpdbSelectView_FormularDataSourceSelectOption, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingFormularDataSourceSelectOptionElement, rt::firstVisit);
  Visit(VS1MAP, child<Sym::dbSelectView_FormularDataSourceSelectOption_values>(n));
  auto *params = child<Sym::dbSelectView_FormularDataSourceSelectOption_params>(n);
  VisContainerPosition2 *entry = nullptr;
  Visit(VS1MAP, params, &entry);
  PatternLayout box =
      layOutPattern(TFormularDataSourceSelectOptionDrawingInstance, n->elementHandle, {entry});
  drawPattern(box.pattern, box.layout, VLRegion(optionOrigin, box.naturalSize));
  Visit(VS2MAP, params);
  handleOf(n->element->get_values());
}

// The option's values reference, checked first in each run (a value that
// names no live object fails it); nothing drawn depends on it.
void _VS1pdbSelectView_FormularDataSourceSelectOption_values(NODEPTR, const rt::Out &) {
  handleOf((*enclosingFormularDataSourceSelectOptionElement)->get_values());
}

// ------------------------------------------------------------ a line

typedef rt::ClassVisit<_TPpdbSelectView_DataSourceActualParam, VLObjectPointer> LineVisit;

void _VS1pdbSelectView_DataSourceActualParam(NODEPTR node, const rt::Out &) {
  static_cast<_TPpdbSelectView_DataSourceActualParam *>(node)->index = numberListElement();
}

void _VS2pdbSelectView_DataSourceActualParam(NODEPTR node, const rt::Out &out) {
  LineVisit n(node, enclosingElementHandle, enclosingDataSourceActualParamElement, rt::firstVisit);
  // A closing state that is no list reads as size 0: the line still draws.
  out.put<int>(0, measureListLine(n.node(), ClosingState::lenient));
}

void _VS3pdbSelectView_DataSourceActualParam(NODEPTR node, const rt::Out &) {
  LineVisit n(node, enclosingElementHandle, enclosingDataSourceActualParamElement, rt::laterVisit);
  drawListLine(n.node());
}

// ------------------------------------------------------------ expressions

void _VS1pdbSelectView_DataSourceActualParam_expressions(NODEPTR node, const rt::Out &) {
  measureLineList(static_cast<_TPpdbSelectView_DataSourceActualParam_expressions *>(node));
}

void _VS2pdbSelectView_DataSourceActualParam_expressions(NODEPTR node, const rt::Out &) {
  drawLineList(static_cast<_TPpdbSelectView_DataSourceActualParam_expressions *>(node),
               (*enclosingDataSourceActualParamElement)->get_expressions(), expressionsEndFlow);
}

void _VS2pdbSelectView_DataSourceActualParam_expressions_end(NODEPTR, const rt::Out &) {
  expressionsEndFlow = drawLineState;
}

namespace {
// An expression of a line: its pieces in its own name, measured and then
// numbered in its list (visit 1), drawn (visit 2).
template <class N, class Element>
void measureExpression(NODEPTR node, rt::Remote<Element> &enclosing) {
  rt::ClassVisit<N, VLObjectPointer> n(node, enclosingElementHandle, enclosing, rt::firstVisit);
  walkChildren(n.node());
  n->index = numberListElement();
}
template <class N, class Element>
void drawExpression(NODEPTR node, rt::Remote<Element> &enclosing) {
  rt::ClassVisit<N, VLObjectPointer> n(node, enclosingElementHandle, enclosing, rt::laterVisit);
  drawParts(n.node());
}
}  // namespace

#define WM_EXPRESSION_VISITS(Class)                                               \
  void _VS1pdbSelectView_##Class(NODEPTR node, const rt::Out &) {                 \
    measureExpression<_TPpdbSelectView_##Class>(node, enclosing##Class##Element); \
  }                                                                               \
  void _VS2pdbSelectView_##Class(NODEPTR node, const rt::Out &) {                 \
    drawExpression<_TPpdbSelectView_##Class>(node, enclosing##Class##Element);    \
  }
WM_EXPRESSION_VISITS(WebNodeConstantExpression)
WM_EXPRESSION_VISITS(WebNodeComputedExpression)
WM_EXPRESSION_VISITS(WebNodeVariableExpression)
WM_EXPRESSION_VISITS(WebNodeColumnExpression)
#undef WM_EXPRESSION_VISITS

}  // namespace dbSelectView
