// The root view's processor: its frame instantiated from its grammar and
// visit tables (node types, rule constructors, coercions, list machinery,
// visit tables, tree store and runs) and its processor-wide variables.
#ifndef WM_VIEWS_ROOTVIEW_FRAME_H
#define WM_VIEWS_ROOTVIEW_FRAME_H

#include "model/modelGen.h"
#include "patterns/VisAutoPatternCode.h"
#include "patterns/catalogue/Catalogue.h"
#include "patterns/VisBasicCode.h"
#include "patterns/nonOverlappingSolver.h"
#include "runtime/frame.h"
#include "shell/BasicTypes.h"

namespace rootView {
#define WM_FRAME_NAME "rootView"
#define WM_FRAME_GRAMMAR "views/rootView/grammar.def"
#define WM_FRAME_VISITS "views/rootView/visits.def"
#define WM_FRAME_ELEMENT_HANDLE VLObjectPointer
#include "runtime/frame_decl.inc"

#define WM_VARIABLES_TABLE "views/rootView/variables.def"
#include "views/common/processorVariables.inc"

// The folds of the list cells: the larger extent across a container list,
// the componentwise larger far corner of a zone's web targets.
int keepLarger(NODEPTR cell, const int &element, const int &rest);
VLPoint keepFarCorner(NODEPTR cell, const VLPoint &element, const VLPoint &rest);

// The tree below root as rule names in preorder, one per line, indented by
// level (views/common/treeDump.inc).
std::string DumpTree(NODEPTR root);
}  // namespace rootView

#endif
