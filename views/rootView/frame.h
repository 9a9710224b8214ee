// The root view's processor: its frame instantiated from its grammar and
// visit tables (node types, rule constructors, coercions, list machinery,
// visit tables, tree store and runs), its processor-wide variables and the
// view kit (views/common/kit.inc) over them.
#ifndef WM_VIEWS_ROOTVIEW_FRAME_H
#define WM_VIEWS_ROOTVIEW_FRAME_H

#include "model/modelGen.h"
#include "patterns/VisAutoPatternCode.h"
#include "patterns/catalogue/Catalogue.h"
#include "patterns/VisBasicCode.h"
#include "views/common/placement.h"
#include "runtime/frame.h"
#include "shell/tcl/BasicTypes.h"
#include "views/common/boxRule.h"

namespace rootView {
#define WM_FRAME_NAME "rootView"
#define WM_FRAME_GRAMMAR "views/rootView/grammar.def"
#define WM_FRAME_VISITS "views/rootView/visits.def"
#define WM_FRAME_ELEMENT_HANDLE VLObjectPointer
#include "runtime/frame_decl.inc"

#define WM_VARIABLES_TABLE "views/rootView/variables.def"
#include "views/common/processorVariables.inc"

#include "views/common/kit.inc"

// The fold of a zone's web-target cells: the componentwise larger far
// corner of the targets (the container lists fold with the kit's keepLarger).
VLPoint keepFarCorner(NODEPTR cell, const VLPoint &element, const VLPoint &rest);

// The looks of the connection lines: a success page's and a form's, an
// error handler's.
VLList successLineOptions();
VLList errorLineOptions();

// The tree below root as rule names in preorder, one per line, indented by
// level (views/common/treeDump.inc).
std::string DumpTree(NODEPTR root);
}  // namespace rootView

#endif
