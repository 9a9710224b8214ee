// The database view's processor: its frame instantiated from its grammar and
// visit tables (node types, rule constructors, coercions, list machinery,
// visit tables, tree store and runs), its processor-wide variables and the
// view kit (views/common/kit.inc) over them.
#ifndef WM_VIEWS_DATABASEVIEW_FRAME_H
#define WM_VIEWS_DATABASEVIEW_FRAME_H

#include <string>

#include "model/modelGen.h"
#include "patterns/VisAutoPatternCode.h"
#include "patterns/VisBasicCode.h"
#include "patterns/catalogue/Catalogue.h"
#include "views/common/placement.h"
#include "runtime/frame.h"
#include "shell/tcl/BasicTypes.h"
#include "views/common/boxRule.h"

namespace dataBaseView {
#define WM_FRAME_NAME "dataBaseView"
#define WM_FRAME_GRAMMAR "views/dataBaseView/grammar.def"
#define WM_FRAME_VISITS "views/dataBaseView/visits.def"
#define WM_FRAME_ELEMENT_HANDLE VLObjectPointer
#include "runtime/frame_decl.inc"

#define WM_VARIABLES_TABLE "views/dataBaseView/variables.def"
#include "views/common/processorVariables.inc"

#include "views/common/kit.inc"

// The fold of an area's cells: the componentwise larger far corner of the
// boxes (the compartments fold their lines' widths with the kit's keepLarger).
VLPoint keepFarCorner(NODEPTR cell, const VLPoint &element, const VLPoint &rest);

// The tree below root as rule names in preorder, one per line, indented by
// level (views/common/treeDump.inc).
std::string DumpTree(NODEPTR root);
}  // namespace dataBaseView

#endif
