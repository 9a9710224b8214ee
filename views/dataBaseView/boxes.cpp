// The data-source boxes of the database view: the seven kinds of
// views/dataBaseView/boxes.def, laid out around their name headers and
// compartments, placed without overlap by their area's solver, drawn at the
// solved place, with their connections last; and the join's operator header.
#include "views/dataBaseView/frame.h"

namespace dataBaseView {

namespace {
// What one kind of box is (a row of boxes.def).
struct BoxKind {
  VisDrawing* pattern;
  bool storesRegion;
};

// A negative stored coordinate is taken as 0, so that the box stays in its
// area: the solver starts the box there and writes its position back only
// when it moves it further.
void keepInArea(NonOverlappingSolver* solver, VLRegion* placement) {
  VLPoint origin = placement->origin();
  VLPoint inside = origin.maxWith(VLPoint(0, 0));
  if (inside.x() == origin.x() && inside.y() == origin.y()) return;
  placement->move(inside.minus(origin));
  for (NonOverlappingItem* item : solver->elements) {
    if (&item->box != placement) continue;
    item->startX = inside.x();
    item->startY = inside.y();
  }
}

// Visit 1: the header and compartments measured (the connections come
// last), the pattern laid out around their entries, the box registered with
// its area's solver at its stored position.
template <class N>
void measureBox(N* n, const BoxKind& kind, std::initializer_list<int> connections) {
  std::vector<VisContainerPosition2*> entries;
  measureChildren(n, entries, connections);
  n->positionRole = n->element->get_position();
  n->size = layOutBoxOf(n, *kind.pattern, entries);
  n->placement = placeFromModel(**enclosingAreaSolver, VLObjectPointer(n->positionRole), n->size);
  keepInArea(*enclosingAreaSolver, n->placement);
}

// Visit 2: the solved place; the far corner goes to the area.
template <class N>
VLPoint placeBox(N* n) {
  n->position = n->placement->origin();
  return n->position.plus(n->size);
}

// The box's rectangle on the canvas.
template <class N>
void locateBox(N* n) {
  n->region = VLRegion((*enclosingAreaOrigin).plus(n->position), n->size);
}

// The rectangle kept for the lines of this run (and in the element's
// property "position") when the kind says so.
template <class N>
void storeBox(N* n, const BoxKind& kind) {
  if (!kind.storesRegion) return;
  tclProc::vlProperty::set(n->elementHandle, "position", n->region);
  storeRunRegion(n->elementHandle, n->region);
}

// The drawing: the pattern over the rectangle, the header and compartments
// in the boxes their containers received, then the connections, which start
// from the rectangle.
template <class N>
void drawBox(N* n, std::initializer_list<int> connections) {
  rt::Provide<VLRegion> region(enclosingElementRegion, &n->region);
  drawBoxIn(n, n->region.origin(), n->region.size());
  drawParts(n, connections);
  walkRoles(n, connections);
}
}  // namespace

#define WM_BOX_CLASS_VISIT(rule, Class, when)                                \
  rt::ClassVisit<_TP##rule, VLObjectPointer> n(node, enclosingElementHandle, \
                                               enclosing##Class##Element, when)
// A box of three visits draws at once and stores its rectangle after its
// header and compartments (a table box, which has no connection); one of
// four stores it and closes visit 3, and draws in visit 4.
#define WM_BOX_DRAW_3(rule, Class, connections) \
  drawBox(n.node(), {WM_UNPAREN connections});  \
  storeBox(n.node(), rule##_kind);
#define WM_BOX_DRAW_4(rule, Class, connections)      \
  storeBox(n.node(), rule##_kind);                   \
  }                                                  \
  void _VS4##rule(NODEPTR node, const rt::Out&) {    \
    WM_BOX_CLASS_VISIT(rule, Class, rt::laterVisit); \
    drawBox(n.node(), {WM_UNPAREN connections});
#define WM_VIEW_BOX(rule, Class, visits, pattern, storesRegion, connections) \
  namespace {                                                                \
  const BoxKind rule##_kind = {&pattern##Instance, storesRegion != 0};       \
  }                                                                          \
  void _VS1##rule(NODEPTR node, const rt::Out&) {                            \
    WM_BOX_CLASS_VISIT(rule, Class, rt::firstVisit);                         \
    measureBox(n.node(), rule##_kind, {WM_UNPAREN connections});             \
  }                                                                          \
  void _VS2##rule(NODEPTR node, const rt::Out& out) {                        \
    WM_BOX_CLASS_VISIT(rule, Class, rt::laterVisit);                         \
    out.put<VLPoint>(0, placeBox(n.node()));                                 \
  }                                                                          \
  void _VS3##rule(NODEPTR node, const rt::Out&) {                            \
    WM_BOX_CLASS_VISIT(rule, Class, rt::laterVisit);                         \
    locateBox(n.node());                                                     \
    WM_BOX_DRAW_##visits(rule, Class, connections)                           \
  }
#define WM_DRAWN_TABLE "views/dataBaseView/boxes.def"
#include "views/common/viewFamilies.inc"
#undef WM_BOX_DRAW_3
#undef WM_BOX_DRAW_4
#undef WM_BOX_CLASS_VISIT

// ------------------------------------------------------------ the join's operator

namespace {
const char* const defaultJoinOperator = " = ";
}

// Visit 1: the two joined columns, named as seen from the join, with the
// join's operator between them (" = " when it has none).
void _VS1pdataBaseView_DataSourceJoin_joinOperator(NODEPTR node, const rt::Out& out) {
  auto* n = static_cast<_TPpdataBaseView_DataSourceJoin_joinOperator*>(node);
  MEDataSourceJoin* join = *enclosingDataSourceJoinElement;
  n->owner = *enclosingElementHandle;
  VLObjectPointer left = handleOf(join->get_columnRef1());
  VLObjectPointer right = handleOf(join->get_columnRef2());
  std::string op = textOf(join->get_joinOperator());
  if (op.empty()) op = defaultJoinOperator;
  VLString rightName = tclProc::vlDraw::getRelativeName(right, n->owner);
  VLString leftName = tclProc::vlDraw::getRelativeName(left, n->owner);
  startLabel(n, "_standard");
  out.put<VisContainerPosition2*>(
      0, finishLabel(
             n, VLString((std::string(leftName.getString()) + op + rightName.getString()).c_str()),
             "condition"));
}

void _VS2pdataBaseView_DataSourceJoin_joinOperator(NODEPTR node, const rt::Out&) {
  auto* n = static_cast<_TPpdataBaseView_DataSourceJoin_joinOperator*>(node);
  drawLabel(n, n->owner, VLKEPT("black"));
}

}  // namespace dataBaseView
