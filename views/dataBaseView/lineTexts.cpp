// The text pieces of the database view (views/dataBaseView/drawn.def, the
// view's own families): the text lines of the element compartments, the texts
// of attribute roles, the names of referenced elements, the lists shown inline
// in a text (column types, operands, a value's expression, a limit's rows)
// and the expressions. Every piece adds its words to the text state of the
// pass it runs in (measureLineState in visit 1, drawLineState in visit 2);
// the line or compartment that holds the text starts and reads the states.
#include "views/dataBaseView/frame.h"

namespace dataBaseView {

// The size of a measured text: the state after the end marker "!EOF" gives
// its width (element 5) and height (element 1), a missing element 0. A state
// that is not a list of integers is the scripts' fault: the run fails with
// it.
VLPoint closedTextSize(const VLObjectPointer &owner, const VLList &state) {
  VLList closed = tclProc::vlDraw::createKeyword(owner, state, "!EOF");
  Tcl_Obj **elements = nullptr;
  int count = 0;
  bool wellFormed =
      Tcl_ListObjGetElements(nullptr, closed.getTclObj(), &count, &elements) == TCL_OK;
  for (int i = 0; wellFormed && i < count; ++i) {
    int v = 0;
    wellFormed = Tcl_GetIntFromObj(nullptr, elements[i], &v) == TCL_OK;
  }
  if (!wellFormed)
    throw VLString(
        (std::string("Error while executing command: ") + Tcl_GetString(closed.getTclObj()))
            .c_str());
  return VLPoint(viewBox::lineStateElement(closed, 5), viewBox::lineStateElement(closed, 1));
}

namespace {
const char *const placeholder = "...";

// Visit 2 of a text line (inside its class visit): its pieces measured from
// the seed, its size (the text's grown by the margins) added to its
// compartment.
template <class N>
int measureLine(N *n) {
  measureLineState = viewBox::measuringLineState();
  walkChildren(n);
  n->inset = lineMargins();
  n->textSize = closedTextSize(n->elementHandle, measureLineState);
  return measureListElement(n->index, viewBox::required(n->textSize, n->inset), n->along, n->gap);
}

// Visit 1 of a reference piece: the element the role points to (a live
// object or none), named as the scripts name it seen from the owner.
template <class N>
void measureReferencePiece(N *n, ObservedType *role) {
  n->role = role;
  n->target = handleOf(n->role);
  n->owner = *enclosingElementHandle;
  VLString name = tclProc::vlDraw::getRelativeName(n->target, n->owner);
  measureLineState = tclProc::vlDraw::createRefText(n->owner, measureLineState, name, VLList());
}
template <class N>
void drawReferencePiece(N *n) {
  VLString name = tclProc::vlDraw::getRelativeName(n->target, n->owner);
  drawLineState = tclProc::vlDraw::createRefText(n->owner, drawLineState, name, VLList());
}

// Visit 1 of a list inline in a text: its elements number themselves from
// 0 and add their words; an empty list adds "...".
template <class N>
void measureTextList(N *n) {
  listElementCounter = 0;
  Visit(VS1MAP, n->_desc1);
  n->count = listElementCounter;
  n->isEmpty = n->count == 0;
  n->owner = *enclosingElementHandle;
  if (n->isEmpty)
    measureLineState =
        tclProc::vlDraw::createText(n->owner, measureLineState, placeholder, VLList());
}

// Visit 2: the elements draw (the list's end records the state after
// them); an empty list draws "..." and offers its region for inserting into
// the role.
template <class N>
void drawTextList(N *n, AggregateRelation *role) {
  Visit(VS2MAP, n->_desc1);
  VLObjectPointer target(role);
  VLList before = listEndState;
  VLList after = before;
  if (n->isEmpty) after = tclProc::vlDraw::createText(n->owner, before, placeholder, VLList());
  drawLineState = after;
  if (n->isEmpty)
    tclProc::vlDraw::createInsertionPoint(target, tclProc::vlDraw::getTextRegion(before, after));
}
}  // namespace

// The end of a list inline in a text: the drawing state after the list.
void _VS2recordListEnd(NODEPTR, const rt::Out &) { listEndState = drawLineState; }

#define WM_PIECE_CLASS_VISIT(rule, Class, when)                              \
  rt::ClassVisit<_TP##rule, VLObjectPointer> n(node, enclosingElementHandle, \
                                               enclosing##Class##Element, when)
#define WM_TEXT_LINE(rule, Class)                                \
  void _VS1##rule(NODEPTR node, const rt::Out &) {               \
    static_cast<_TP##rule *>(node)->index = numberListElement(); \
  }                                                              \
  void _VS2##rule(NODEPTR node, const rt::Out &out) {            \
    WM_PIECE_CLASS_VISIT(rule, Class, rt::firstVisit);           \
    out.put<int>(0, measureLine(n.node()));                      \
  }                                                              \
  void _VS3##rule(NODEPTR node, const rt::Out &) {               \
    WM_PIECE_CLASS_VISIT(rule, Class, rt::laterVisit);           \
    drawListLine(n.node());                                      \
  }
#define WM_REFERENCE_PIECE(rule, Class, getter)                                                    \
  void _VS1##rule(NODEPTR node, const rt::Out &) {                                                 \
    measureReferencePiece(static_cast<_TP##rule *>(node), (*enclosing##Class##Element)->getter()); \
  }                                                                                                \
  void _VS2##rule(NODEPTR node, const rt::Out &) {                                                 \
    drawReferencePiece(static_cast<_TP##rule *>(node));                                            \
  }
#define WM_TEXT_LIST(rule, Class, getter, endRule)                                        \
  void _VS1##rule(NODEPTR node, const rt::Out &) {                                        \
    measureTextList(static_cast<_TP##rule *>(node));                                      \
  }                                                                                       \
  void _VS2##rule(NODEPTR node, const rt::Out &) {                                        \
    drawTextList(static_cast<_TP##rule *>(node), (*enclosing##Class##Element)->getter()); \
  }
// An expression takes its place in its list before its operands count
// theirs, and leaves the count one past it.
#define WM_EXPRESSION(rule, Class)                                            \
  void _VS1##rule(NODEPTR node, const rt::Out &) {                            \
    WM_PIECE_CLASS_VISIT(rule, Class, rt::firstVisit);                        \
    n->index = listElementCounter;                                            \
    walkChildren(n.node());                                                   \
    listElementCounter = n->index + 1;                                        \
  }                                                                           \
  void _VS2##rule(NODEPTR node, const rt::Out &) {                            \
    WM_PIECE_CLASS_VISIT(rule, Class, rt::laterVisit);                        \
    forEachChild(n.node(), [](NODEPTR piece, int) { Visit(VS2MAP, piece); }); \
  }
#include "views/dataBaseView/drawn.def"
#undef WM_PIECE_CLASS_VISIT

}  // namespace dataBaseView
