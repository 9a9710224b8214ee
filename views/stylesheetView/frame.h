// The style-sheet view's processor: its frame instantiated from its grammar
// and visit tables (node types, rule constructors, coercions, the five
// lists, visit tables, tree store and runs), its processor-wide variables
// and the view kit (views/common/kit.inc) over them.
#ifndef WM_VIEWS_STYLESHEETVIEW_FRAME_H
#define WM_VIEWS_STYLESHEETVIEW_FRAME_H

#include "model/modelGen.h"
#include "patterns/VisAutoPatternCode.h"
#include "patterns/catalogue/Catalogue.h"
#include "patterns/VisBasicCode.h"
#include "patterns/tableColumns.h"
#include "runtime/frame.h"
#include "shell/tcl/BasicTypes.h"
#include "shell/tcl/VLHashTable.h"
#include "views/common/boxRule.h"

namespace stylesheetView {
#define WM_FRAME_NAME "stylesheetView"
#define WM_FRAME_GRAMMAR "views/stylesheetView/grammar.def"
#define WM_FRAME_VISITS "views/stylesheetView/visits.def"
#define WM_FRAME_ELEMENT_HANDLE VLObjectPointer
#include "runtime/frame_decl.inc"

#define WM_VARIABLES_TABLE "views/stylesheetView/variables.def"
#include "views/common/processorVariables.inc"

#include "views/common/kit.inc"

// A text centred in a box: the box (size at position) less the margin, the
// text's size centred in it, one "text" item at its centre.
void drawTextBox(const VLObjectPointer &owner, const VLPoint &position, const VLPoint &size,
                 const VLPoint &margin, const VLPoint &textSize, const VLString &text,
                 const VLString &font, const char *colour);

// The tree below root as rule names in preorder, one per line, indented by
// level (views/common/treeDump.inc).
std::string DumpTree(NODEPTR root);
}  // namespace stylesheetView

#endif
