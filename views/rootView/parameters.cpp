// The formal parameters of the root view: one text line each (name, ":",
// the column type's keyword or "..."), run through the scripts' text-line
// procedures once to measure it and once to draw it in its list's slot
// (views/common/textLines.inc; the keyword and the column types are rows of
// views/rootView/drawn.def).
#include "views/rootView/frame.h"

namespace rootView {

#include "views/common/lineTextRules.inc"
WM_LINE_VISITS(prootView_WebNodeFormalParam, WebNodeFormalParam, ClosingState::checked,
               VLRegion::AlignFill)

// ------------------------------------------------------------ the name

WM_ROLE_TEXT_VISITS(prootView_WebNodeFormalParam_name, WebNodeFormalParam, get_name)

// ------------------------------------------------------------ the type list

// A list in the line: "..." and an insertion point when it holds no type
// (views/common/lineTexts.inc; a region that is not four numbers fails the
// run).
WM_LINE_LIST_VISITS(prootView_WebNodeFormalParam_type, WebNodeFormalParam, get_type,
                    typeListEndState, Answers::regionsChecked)
WM_LINE_LIST_END_VISIT(prootView_WebNodeFormalParam_type_end, typeListEndState)

}  // namespace rootView
