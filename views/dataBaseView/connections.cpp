// The connections of the database view (views/dataBaseView/connections.def):
// the line from a box to the data source its element reads or writes, to the
// region that data source's box stored in this run, or, when it stored none
// (no reference, a data source of another database, one removed since), to
// a small region just above the box; then a drag handle at each end, the
// box's own for the element and the far one for the reference role.
#include "views/dataBaseView/frame.h"

#include "tcl/drawing.h"

namespace dataBaseView {

namespace {
VLList lineOptions(const char* arrow) {
  VLList arrowShape;
  for (int v : {7, 15, 5}) arrowShape.append(v);
  return buildList(VLValue("-smooth"), VLValue(VLInt(0)), VLValue("-arrow"), VLValue(arrow),
                   VLValue("-fill"), VLValue("black"), VLValue("-width"), VLValue(VLInt(1)),
                   VLValue("-arrowshape"), arrowShape, VLValue("-dash"), VLList());
}

// The 4 by 4 region of a drag handle around an end of the line.
VLPointArray handleRegion(const VLPoint& end) {
  return VLPointArray(end.minus(VLPoint(2, 2)), end.plus(VLPoint(2, 2)));
}

template <class N, class F, class R>
void drawConnection(N* n, const char* arrow) {
  rt::Provide<VLPoint> defaultTarget(enclosingDefaultTarget, &n->defaultTarget);
  rt::Provide<VLPoint> lineStart(enclosingLineStart, &n->lineStart);
  rt::Provide<VLPoint> lineEnd(enclosingLineEnd, &n->lineEnd);
  const VLRegion& from = *enclosingElementRegion;
  Visit(VS1MAP, child<symbolOf<F>>(n));
  n->defaultTarget = VLPoint(from.origin().x() + from.size().x() / 2 + 10, from.origin().y() - 20);
  Visit(VS1MAP, child<symbolOf<R>>(n));
  VLObjectPointer none(nullptr);
  tclProc::vlDraw::disableSelectionBorder(none);
  VLPointArray points =
      drawConnectionLine(none, from, child<symbolOf<R>>(n)->targetRegion, lineOptions(arrow),
                         (*enclosingDiagramRegion).origin(), none);
  n->lineStart = points.first();
  n->lineEnd = points.last();
  Visit(VS2MAP, child<symbolOf<F>>(n));
  Visit(VS2MAP, child<symbolOf<R>>(n));
}

// Visit 1 of a reference leaf: the region of this run that the referenced
// data source stored, else the one just above the box.
template <class R>
void findTarget(R* r, ObservedType* role) {
  r->roleHandle = VLObjectPointer(role);
  VLObjectPointer target(tclProc::c::getValue(r->roleHandle));
  VLRegion fallback(*enclosingDefaultTarget, VLPoint(1, 1));
  r->targetRegion = enclosingRunRegions->find(target, fallback);
}
}  // namespace

#define WM_VIEW_CONNECTION(rule, fromRule, referenceRule, Class, getter, arrow)                    \
  void _VS1##rule(NODEPTR node, const rt::Out&) {                                                  \
    drawConnection<_TP##rule, _TP##fromRule, _TP##referenceRule>(static_cast<_TP##rule*>(node),    \
                                                                 arrow);                           \
  }                                                                                                \
  void _VS2##fromRule(NODEPTR, const rt::Out&) {                                                   \
    tclProc::vlDraw::createDragHandle(*enclosingElementHandle, handleRegion(*enclosingLineStart)); \
  }                                                                                                \
  void _VS1##referenceRule(NODEPTR node, const rt::Out&) {                                         \
    findTarget(static_cast<_TP##referenceRule*>(node), (*enclosing##Class##Element)->getter());    \
  }                                                                                                \
  void _VS2##referenceRule(NODEPTR node, const rt::Out&) {                                         \
    auto* r = static_cast<_TP##referenceRule*>(node);                                              \
    tclProc::vlDraw::createDragHandle(r->roleHandle, handleRegion(*enclosingLineEnd));             \
  }
#define WM_DRAWN_TABLE "views/dataBaseView/connections.def"
#include "views/common/viewFamilies.inc"

}  // namespace dataBaseView
