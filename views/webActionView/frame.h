// The web action view's processor: its frame instantiated from its grammar
// and visit tables (node types, rule constructors, coercions, list
// machinery, visit tables, tree store and runs), its processor-wide
// variables, the view kit (views/common/kit.inc) and the shared pieces of
// parameter lines and expressions over them.
#ifndef WM_VIEWS_WEBACTIONVIEW_FRAME_H
#define WM_VIEWS_WEBACTIONVIEW_FRAME_H

#include "model/modelGen.h"
#include "patterns/VisAutoPatternCode.h"
#include "patterns/VisBasicCode.h"
#include "patterns/catalogue/Catalogue.h"
#include "runtime/frame.h"
#include "shell/tcl/BasicTypes.h"
#include "views/common/boxRule.h"

namespace webActionView {
#define WM_FRAME_NAME "webActionView"
#define WM_FRAME_GRAMMAR "views/webActionView/grammar.def"
#define WM_FRAME_VISITS "views/webActionView/visits.def"
#define WM_FRAME_ELEMENT_HANDLE VLObjectPointer
#include "runtime/frame_decl.inc"

#define WM_VARIABLES_TABLE "views/webActionView/variables.def"
#include "views/common/processorVariables.inc"

#include "views/common/kit.inc"

// The tree below root as rule names in preorder, one per line, indented by
// level (views/common/treeDump.inc).
std::string DumpTree(NODEPTR root);
}  // namespace webActionView

#endif
