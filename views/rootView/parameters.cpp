// The formal parameters of the root view: one text line each (name, ":",
// the column type's keyword or "..."), run through the scripts' text-line
// procedures once to measure it and once to draw it in its list's slot.
#include "views/rootView/layout.h"

namespace rootView {

namespace {
const VLPoint lineMargins(10, 10);
}

typedef rt::ClassVisit<_TPprootView_WebNodeFormalParam, VLObjectPointer> ParameterVisit;

void _VS1prootView_WebNodeFormalParam(NODEPTR node, const rt::Out &) {
  static_cast<_TPprootView_WebNodeFormalParam *>(node)->index = numberListElement();
}

void _VS2prootView_WebNodeFormalParam(NODEPTR node, const rt::Out &out) {
  ParameterVisit n(node, enclosingElementHandle, enclosingWebNodeFormalParamElement,
                   rt::firstVisit);
  measureLineState = viewBox::measuringLineState();
  VisitChildren<Sym::rootView_WebNodeFormalParam_name, Sym::rootView_WebNodeFormalParam_keyword1,
                Sym::rootView_WebNodeFormalParam_type>(VS1MAP, n);
  n->inset = lineMargins;
  VLList state = tclProc::vlDraw::createKeyword(n->elementHandle, measureLineState, "!EOF");
  n->textSize = VLPoint(viewBox::lineStateElement(state, 5), viewBox::lineStateElement(state, 1));
  VLPoint full = viewBox::required(n->textSize, n->inset);
  out.put<int>(0, measureListElement(n->index, full, n->along, n->gap));
}

void _VS3prootView_WebNodeFormalParam(NODEPTR node, const rt::Out &) {
  ParameterVisit n(node, enclosingElementHandle, enclosingWebNodeFormalParamElement,
                   rt::laterVisit);
  ListSlot slot = placeListElement(n->index, n->along);
  drawLineState = viewBox::drawingLineState(slot.position.plus(n->inset.dividedBy(2)));
  VisitChildren<Sym::rootView_WebNodeFormalParam_name, Sym::rootView_WebNodeFormalParam_keyword1,
                Sym::rootView_WebNodeFormalParam_type>(VS2MAP, n);
  finishListElement(n->elementHandle, n->index, slot, n->gap);
}

// ------------------------------------------------------------ the name

void _VS1prootView_WebNodeFormalParam_name(NODEPTR node, const rt::Out &) {
  _TPprootView_WebNodeFormalParam_name *n = static_cast<_TPprootView_WebNodeFormalParam_name *>(node);
  n->nameRole = (*enclosingWebNodeFormalParamElement)->get_name();
  n->text = VLString(n->nameRole->getValue());
  n->options = VLList();
  n->owner = *enclosingElementHandle;
  measureLineState = tclProc::vlDraw::createText(n->owner, measureLineState, n->text, n->options);
}

void _VS2prootView_WebNodeFormalParam_name(NODEPTR node, const rt::Out &) {
  _TPprootView_WebNodeFormalParam_name *n = static_cast<_TPprootView_WebNodeFormalParam_name *>(node);
  drawLineState = tclProc::vlDraw::createText(n->owner, drawLineState, n->text, n->options);
}

// ------------------------------------------------------------ keywords

namespace {
template <class N>
void measureKeyword(NODEPTR node, const char *keyword) {
  N *n = static_cast<N *>(node);
  n->text = VLString(keyword);
  n->owner = *enclosingElementHandle;
  measureLineState = tclProc::vlDraw::createKeyword(n->owner, measureLineState, n->text);
}
template <class N>
void drawKeyword(NODEPTR node) {
  N *n = static_cast<N *>(node);
  drawLineState = tclProc::vlDraw::createKeyword(n->owner, drawLineState, n->text);
}
}  // namespace

#define WM_KEYWORD_LEAF(rule, keyword)                                                        \
  void _VS1##rule(NODEPTR n, const rt::Out &) { measureKeyword<_TP##rule>(n, keyword); }     \
  void _VS2##rule(NODEPTR n, const rt::Out &) { drawKeyword<_TP##rule>(n); }
WM_KEYWORD_LEAF(prootView_WebNodeFormalParam_keyword1, ":")

// ------------------------------------------------------------ column types

namespace {
// Visit 1 of a column type: its keyword under its own handle, then its
// place in the type list; visit 2 draws the keyword.
template <class N, int Keyword>
void measureColumnType(NODEPTR node) {
  N *n = static_cast<N *>(node);
  rt::Provide<VLObjectPointer> handle(enclosingElementHandle, &n->elementHandle);
  n->elementHandle = VLObjectPointer(n->_model);
  Visit(VS1MAP, child<Keyword>(n));
  n->index = numberListElement();
}
template <class N, int Keyword>
void drawColumnType(NODEPTR node) {
  N *n = static_cast<N *>(node);
  rt::Provide<VLObjectPointer> handle(enclosingElementHandle, &n->elementHandle);
  Visit(VS2MAP, child<Keyword>(n));
}
}  // namespace

#define WM_COLUMN_TYPE(Type, keyword)                                           \
  void _VS1prootView_##Type(NODEPTR n, const rt::Out &) {                       \
    measureColumnType<_TPprootView_##Type, Sym::rootView_##Type##_keyword1>(n); \
  }                                                                             \
  void _VS2prootView_##Type(NODEPTR n, const rt::Out &) {                       \
    drawColumnType<_TPprootView_##Type, Sym::rootView_##Type##_keyword1>(n);    \
  }                                                                             \
  WM_KEYWORD_LEAF(prootView_##Type##_keyword1, keyword)
WM_COLUMN_TYPE(DBString, "String")
WM_COLUMN_TYPE(DBInteger, "Integer")
WM_COLUMN_TYPE(DBFloat, "Float")
WM_COLUMN_TYPE(DBDouble, "Double")
WM_COLUMN_TYPE(DBBigInt, "BigInt")
WM_COLUMN_TYPE(DBDate, "Date")
WM_COLUMN_TYPE(DBTimeStamp, "TimeStamp")
WM_COLUMN_TYPE(DBBoolean, "Boolean")
WM_COLUMN_TYPE(DBBlob, "Blob")
#undef WM_COLUMN_TYPE
#undef WM_KEYWORD_LEAF

// ------------------------------------------------------------ the type list

namespace {
const char *const noType = "...";
}

void _VS1prootView_WebNodeFormalParam_type(NODEPTR node, const rt::Out &) {
  _TPprootView_WebNodeFormalParam_type *n = static_cast<_TPprootView_WebNodeFormalParam_type *>(node);
  listElementCounter = 0;
  Visit(VS1MAP, n->_desc1);
  n->count = listElementCounter;
  n->isEmpty = n->count == 0;
  n->owner = *enclosingElementHandle;
  if (n->isEmpty)
    measureLineState = tclProc::vlDraw::createText(n->owner, measureLineState, noType, VLList());
}

void _VS2prootView_WebNodeFormalParam_type(NODEPTR node, const rt::Out &) {
  _TPprootView_WebNodeFormalParam_type *n = static_cast<_TPprootView_WebNodeFormalParam_type *>(node);
  Visit(VS2MAP, n->_desc1);
  VLObjectPointer role((*enclosingWebNodeFormalParamElement)->get_type());
  VLList after = typeListEndState;
  if (n->isEmpty) after = tclProc::vlDraw::createText(n->owner, typeListEndState, noType, VLList());
  drawLineState = after;
  if (n->isEmpty)
    tclProc::vlDraw::createInsertionPoint(role, tclProc::vlDraw::getTextRegion(typeListEndState, after));
}

void _VS2prootView_WebNodeFormalParam_type_end(NODEPTR, const rt::Out &) {
  typeListEndState = drawLineState;
}

}  // namespace rootView
