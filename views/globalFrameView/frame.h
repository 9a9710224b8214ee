// The global frame view's processor: its frame instantiated from its grammar and
// visit tables (node types, rule constructors, coercions, list machinery,
// visit tables, tree store and runs), its processor-wide variables and the
// view kit (views/common/kit.inc) over them.
#ifndef WM_VIEWS_GLOBALFRAMEVIEW_FRAME_H
#define WM_VIEWS_GLOBALFRAMEVIEW_FRAME_H

#include "model/modelGen.h"
#include "patterns/VisAutoPatternCode.h"
#include "patterns/VisBasicCode.h"
#include "patterns/catalogue/Catalogue.h"
#include "runtime/frame.h"
#include "runtime/keyProperties.h"
#include "patterns/tableColumns.h"
#include "shell/tcl/BasicTypes.h"
#include "shell/tcl/VLHashTable.h"
#include "views/common/boxRule.h"

namespace globalFrameView {
#define WM_FRAME_NAME "globalFrameView"
#define WM_FRAME_GRAMMAR "views/globalFrameView/grammar.def"
#define WM_FRAME_VISITS "views/globalFrameView/visits.def"
#define WM_FRAME_ELEMENT_HANDLE VLObjectPointer
#include "runtime/frame_decl.inc"

#define WM_VARIABLES_TABLE "views/globalFrameView/variables.def"
#include "views/common/processorVariables.inc"

#include "views/common/kit.inc"
#include "views/common/pageKit.inc"

// The tree below root as rule names in preorder, one per line, indented by
// level (views/common/treeDump.inc).
std::string DumpTree(NODEPTR root);
}  // namespace globalFrameView

#endif
