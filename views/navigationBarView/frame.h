// The navigation-bar view's processor: its frame instantiated from its
// grammar and visit tables, its processor-wide variables and the view kit
// (views/common/kit.inc) over them.
#ifndef WM_VIEWS_NAVIGATIONBARVIEW_FRAME_H
#define WM_VIEWS_NAVIGATIONBARVIEW_FRAME_H

#include <string>

#include "model/modelGen.h"
#include "patterns/VisAutoPatternCode.h"
#include "patterns/VisBasicCode.h"
#include "runtime/frame.h"
#include "shell/tcl/BasicTypes.h"
#include "views/common/boxRule.h"

namespace navigationBarView {
#define WM_FRAME_NAME "navigationBarView"
#define WM_FRAME_GRAMMAR "views/navigationBarView/grammar.def"
#define WM_FRAME_VISITS "views/navigationBarView/visits.def"
#define WM_FRAME_ELEMENT_HANDLE VLObjectPointer
#include "runtime/frame_decl.inc"

#define WM_VARIABLES_TABLE "views/navigationBarView/variables.def"
#include "views/common/processorVariables.inc"

#include "views/common/kit.inc"

// The tree below root as rule names in preorder, one per line, indented by
// level (views/common/treeDump.inc).
std::string DumpTree(NODEPTR root);
}  // namespace navigationBarView

#endif
