// The style-sheet-pair dialog's processor: its frame instantiated from its
// grammar and visit tables (node types, rule constructors, coercions, the
// value list, visit tables, tree store and runs) and its processor-wide
// variables. It draws nothing: it hands the pair's fields to our Tcl layer's
// dialog object through the dialog field protocol (views/common/dialogFields.h).
#ifndef WM_VIEWS_SSPDLG_FRAME_H
#define WM_VIEWS_SSPDLG_FRAME_H

#include "model/modelGen.h"
#include "runtime/frame.h"
#include "shell/tcl/BasicTypes.h"
#include "views/common/dialogFields.h"

namespace sspDlg {
#define WM_FRAME_NAME "sspDlg"
#define WM_FRAME_GRAMMAR "views/sspDlg/grammar.def"
#define WM_FRAME_VISITS "views/sspDlg/visits.def"
#define WM_FRAME_ELEMENT_HANDLE VLObjectPointer
#include "runtime/frame_decl.inc"

#include "views/common/variableForms.inc"
#include "views/sspDlg/variables.def"

// The tree below root as rule names in preorder, one per line, indented by
// level (views/common/treeDump.inc).
std::string DumpTree(NODEPTR root);
}  // namespace sspDlg

#endif
