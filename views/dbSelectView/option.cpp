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

void _VS1pdbSelectView_FormularDataSourceSelectOption(NODEPTR node, const rt::Out&) {
  rt::ClassVisit<_TPpdbSelectView_FormularDataSourceSelectOption, VLObjectPointer> n(
      node, enclosingElementHandle, enclosingFormularDataSourceSelectOptionElement, rt::firstVisit);
  Visit(VS1MAP, child<Sym::dbSelectView_FormularDataSourceSelectOption_values>(n));
  auto* params = child<Sym::dbSelectView_FormularDataSourceSelectOption_params>(n);
  VisContainerPosition2* entry = nullptr;
  Visit(VS1MAP, params, &entry);
  PatternLayout box =
      layOutPattern(TFormularDataSourceSelectOptionDrawingInstance, n->elementHandle, {entry});
  drawPattern(box.pattern, box.layout, VLRegion(optionOrigin, box.naturalSize));
  Visit(VS2MAP, params);
  handleOf(n->element->get_values());
}

// The option's values reference, checked first in each run (a value that
// names no live object fails it); nothing drawn depends on it.
void _VS1pdbSelectView_FormularDataSourceSelectOption_values(NODEPTR, const rt::Out&) {
  handleOf((*enclosingFormularDataSourceSelectOptionElement)->get_values());
}

// ------------------------------------------------------------ lines, lists, expressions

// The kit's line texts (views/common/lineTextRules.inc): a line in the
// option's list, whose closing state reads as size 0 when it is no list (the
// line still draws); its expressions, a list in the line (a region that is
// not four numbers fails the run); each expression numbered after its
// pieces.
#include "views/common/lineTextRules.inc"
WM_LINE_VISITS(pdbSelectView_DataSourceActualParam, DataSourceActualParam, ClosingState::lenient,
               VLRegion::AlignFill)
WM_LINE_LIST_VISITS(pdbSelectView_DataSourceActualParam_expressions, DataSourceActualParam,
                    get_expressions, expressionsEndFlow, Answers::regionsChecked)
WM_LINE_LIST_END_VISIT(pdbSelectView_DataSourceActualParam_expressions_end, expressionsEndFlow)
#define WM_SELECT_EXPRESSION(Class) \
  WM_EXPRESSION_VISITS(pdbSelectView_##Class, Class, ExpressionPlace::afterPieces)
WM_SELECT_EXPRESSION(WebNodeConstantExpression)
WM_SELECT_EXPRESSION(WebNodeComputedExpression)
WM_SELECT_EXPRESSION(WebNodeVariableExpression)
WM_SELECT_EXPRESSION(WebNodeColumnExpression)
#undef WM_SELECT_EXPRESSION

}  // namespace dbSelectView
