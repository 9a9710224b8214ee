// The form-condition dialog's processor: its frame instantiated from its
// grammar and visit tables and its processor-wide variables. It draws
// nothing: it hands its fields to our Tcl layer's dialog object through the
// dialog field protocol (views/common/dialogFields.h).
#ifndef WM_VIEWS_FCDLG_FRAME_H
#define WM_VIEWS_FCDLG_FRAME_H

#include <string>

#include "model/modelGen.h"
#include "runtime/frame.h"
#include "shell/tcl/BasicTypes.h"
#include "views/common/boxRule.h"
#include "views/common/dialogFields.h"

namespace fcDlg {
#define WM_FRAME_NAME "fcDlg"
#define WM_FRAME_GRAMMAR "views/fcDlg/grammar.def"
#define WM_FRAME_VISITS "views/fcDlg/visits.def"
#define WM_FRAME_ELEMENT_HANDLE VLObjectPointer
#include "runtime/frame_decl.inc"

#define WM_VARIABLES_TABLE "views/fcDlg/variables.def"
#include "views/common/processorVariables.inc"

// The fold of the parameter cells: the longer of two label lengths.
int longerLabel(NODEPTR cell, const int &element, const int &rest);

// The tree below root as rule names in preorder, one per line, indented by
// level (views/common/treeDump.inc).
std::string DumpTree(NODEPTR root);
}  // namespace fcDlg

#endif
