// The text pieces of the database view (views/dataBaseView/drawn.def, the
// view's own families): the text lines of the element compartments, the
// names of referenced elements, the lists shown inline in a text (column
// types, operands, a value's expression, a limit's rows) and the
// expressions, the kit's line texts (views/common/lineTextRules.inc) as
// this view takes them: the scripts' answers as given, but a closing state
// whose elements are not all integers fails the run; a reference's name
// asked for in each pass; an expression takes its place before its
// operands count theirs.
#include "views/dataBaseView/frame.h"

namespace dataBaseView {

#include "views/common/lineTextRules.inc"

// The end of a list inline in a text: the drawing state after the list.
void _VS2recordListEnd(NODEPTR, const rt::Out &) { lineListEnd(listEndState); }

#define WM_TEXT_LINE(rule, Class) \
  WM_LINE_VISITS(rule, Class, ClosingState::integers, VLRegion::AlignFill)
#define WM_REFERENCE_PIECE(rule, Class, getter) \
  WM_REF_TEXT_VISITS(rule, Class, getter, RefName::eachPass, Answers::asGiven)
#define WM_TEXT_LIST(rule, Class, getter, endRule) \
  WM_LINE_LIST_VISITS(rule, Class, getter, listEndState, Answers::asGiven)
#define WM_EXPRESSION(rule, Class) WM_EXPRESSION_VISITS(rule, Class, ExpressionPlace::aroundPieces)
#include "views/dataBaseView/drawn.def"

}  // namespace dataBaseView
