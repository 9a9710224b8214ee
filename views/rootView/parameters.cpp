// The formal parameters of the root view: one text line each (name, ":",
// the column type's keyword or "..."), run through the scripts' text-line
// procedures once to measure it and once to draw it in its list's slot
// (views/common/textLines.inc; the keyword and the column types are rows of
// views/rootView/drawn.def).
#include "views/rootView/frame.h"

namespace rootView {

typedef rt::ClassVisit<_TPprootView_WebNodeFormalParam, VLObjectPointer> ParameterVisit;

void _VS1prootView_WebNodeFormalParam(NODEPTR node, const rt::Out &) {
  static_cast<_TPprootView_WebNodeFormalParam *>(node)->index = numberListElement();
}

void _VS2prootView_WebNodeFormalParam(NODEPTR node, const rt::Out &out) {
  ParameterVisit n(node, enclosingElementHandle, enclosingWebNodeFormalParamElement,
                   rt::firstVisit);
  out.put<int>(0, measureListLine(n.node()));
}

void _VS3prootView_WebNodeFormalParam(NODEPTR node, const rt::Out &) {
  ParameterVisit n(node, enclosingElementHandle, enclosingWebNodeFormalParamElement,
                   rt::laterVisit);
  drawListLine(n.node());
}

// ------------------------------------------------------------ the name

void _VS1prootView_WebNodeFormalParam_name(NODEPTR node, const rt::Out &) {
  _TPprootView_WebNodeFormalParam_name *n =
      static_cast<_TPprootView_WebNodeFormalParam_name *>(node);
  n->nameRole = (*enclosingWebNodeFormalParamElement)->get_name();
  measureTextPiece(n, VLString(textOf(n->nameRole).c_str()));
}

void _VS2prootView_WebNodeFormalParam_name(NODEPTR node, const rt::Out &) {
  drawTextPiece(static_cast<_TPprootView_WebNodeFormalParam_name *>(node));
}

// ------------------------------------------------------------ the type list

// A list in the line: "..." and an insertion point when it holds no type
// (views/common/lineTexts.inc).
void _VS1prootView_WebNodeFormalParam_type(NODEPTR node, const rt::Out &) {
  measureLineList(static_cast<_TPprootView_WebNodeFormalParam_type *>(node));
}

void _VS2prootView_WebNodeFormalParam_type(NODEPTR node, const rt::Out &) {
  drawLineList(static_cast<_TPprootView_WebNodeFormalParam_type *>(node),
               (*enclosingWebNodeFormalParamElement)->get_type(), typeListEndState);
}

void _VS2prootView_WebNodeFormalParam_type_end(NODEPTR, const rt::Out &) {
  typeListEndState = drawLineState;
}

}  // namespace rootView
