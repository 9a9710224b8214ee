// The condition compartments of the database view: the condition of a
// projection filter, an update or a delete as one text of its expressions
// ("..." and an insertion point for the role when there is none), and a
// limit's row range (its first row, "..", its last row).
#include "views/dataBaseView/frame.h"

namespace dataBaseView {

namespace {
const VLPoint conditionInset(10, 10);
const char* const placeholder = "...";

// Visit 1, last step: the text closed and measured; answers the entry for
// the container.
template <class N>
VisContainerPosition2* finishConditionText(N* n, const char* container) {
  n->inset = conditionInset;
  VLList closed = tclProc::vlDraw::createKeyword(n->owner, measureLineState, "!EOF");
  n->textSize = VLPoint(viewBox::lineStateElement(closed, 5), viewBox::lineStateElement(closed, 1));
  return partEntry(n, n->textSize, container);
}

// Visit 2, first step: the drawing state at the text's origin, the box its
// container received less the margins.
template <class N>
void startConditionText(N* n) {
  VLPoint size, position;
  giveBox(n->layout, size, position);
  drawLineState = viewBox::drawingLineState(position.plus(n->inset.dividedBy(2)));
}

// A condition of expressions: what differs between the three.
struct Condition {
  const char* container;
  AggregateRelation* (*role)();
};

template <class N>
VisContainerPosition2* measureCondition(NODEPTR node, const Condition& c) {
  N* n = static_cast<N*>(node);
  measureLineState = viewBox::measuringLineState();
  listElementCounter = 0;
  Visit(VS1MAP, child<chainOf<N>>(n));
  n->owner = *enclosingElementHandle;
  n->count = listElementCounter;
  n->isEmpty = n->count == 0;
  if (n->isEmpty)
    measureLineState =
        tclProc::vlDraw::createText(n->owner, measureLineState, placeholder, VLList());
  return finishConditionText(n, c.container);
}

template <class N>
void drawCondition(NODEPTR node, const Condition& c) {
  N* n = static_cast<N*>(node);
  startConditionText(n);
  Visit(VS2MAP, child<chainOf<N>>(n));
  if (!n->isEmpty) return;
  VLObjectPointer target(c.role());
  VLList before = drawLineState;
  drawLineState = tclProc::vlDraw::createText(n->owner, before, placeholder, VLList());
  tclProc::vlDraw::createInsertionPoint(target,
                                        tclProc::vlDraw::getTextRegion(before, drawLineState));
}

const Condition filterCondition = {
    "condition", [] { return (*enclosingDataSourceProjectionFilterElement)->get_condition(); }};
const Condition updateCondition = {
    "conditions", [] { return (*enclosingDataSourceUpdateElement)->get_conditions(); }};
const Condition deleteCondition = {
    "conditions", [] { return (*enclosingDataSourceDeleteElement)->get_conditions(); }};
}  // namespace

#define WM_CONDITION_VISITS(rule, condition)                                       \
  void _VS1##rule(NODEPTR n, const rt::Out& out) {                                 \
    out.put<VisContainerPosition2*>(0, measureCondition<_TP##rule>(n, condition)); \
  }                                                                                \
  void _VS2##rule(NODEPTR n, const rt::Out&) { drawCondition<_TP##rule>(n, condition); }
WM_CONDITION_VISITS(pdataBaseView_DataSourceProjectionFilter_condition, filterCondition)
WM_CONDITION_VISITS(pdataBaseView_DataSourceUpdate_conditions, updateCondition)
WM_CONDITION_VISITS(pdataBaseView_DataSourceDelete_conditions, deleteCondition)
#undef WM_CONDITION_VISITS

// ------------------------------------------------------------ a limit's rows

void _VS1pdataBaseView_LimitDataSource_condition(NODEPTR node, const rt::Out& out) {
  auto* n = static_cast<_TPpdataBaseView_LimitDataSource_condition*>(node);
  measureLineState = viewBox::measuringLineState();
  walkChildren(n);
  n->owner = *enclosingElementHandle;
  out.put<VisContainerPosition2*>(0, finishConditionText(n, "condition"));
}

void _VS2pdataBaseView_LimitDataSource_condition(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpdataBaseView_LimitDataSource_condition*>(node);
  startConditionText(n);
  forEachChild(n, [](NODEPTR piece, int) { Visit(VS2MAP, piece); });
}

}  // namespace dataBaseView
