// The root view's processor: its frame instantiated from its grammar and
// visit tables (node types, rule constructors, coercions, list machinery,
// visit tables, tree store and runs) and its processor-wide variables.
#ifndef WM_VIEWS_ROOTVIEW_FRAME_H
#define WM_VIEWS_ROOTVIEW_FRAME_H

#include "model/modelGen.h"
#include "patterns/VisAutoPatternCode.h"
#include "patterns/VisBasicCode.h"
#include "patterns/nonOverlappingSolver.h"
#include "runtime/frame.h"
#include "shell/BasicTypes.h"

namespace rootView {
#define WM_FRAME_NAME "rootView"
#define WM_FRAME_GRAMMAR "views/rootView/grammar.def"
#define WM_FRAME_VISITS "views/rootView/visits.def"
#include "runtime/frame_decl.inc"

#define WM_VARIABLES_TABLE "views/rootView/variables.def"
#include "views/common/processorVariables.inc"

// The tree below root as rule names in preorder, one per line, indented by
// level (views/common/treeDump.inc).
std::string DumpTree(NODEPTR root);
}  // namespace rootView

#endif
