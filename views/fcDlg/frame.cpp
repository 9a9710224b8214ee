// The form-condition dialog's frame: the definitions the frame makes from
// the grammar and visit tables, the tree dump and the processor-wide
// variables.
#include "views/fcDlg/frame.h"

namespace fcDlg {
#define WM_FRAME_GRAMMAR "views/fcDlg/grammar.def"
#define WM_FRAME_VISITS "views/fcDlg/visits.def"
#include "runtime/frame_impl.inc"

#define WM_DUMP_GRAMMAR "views/fcDlg/grammar.def"
#include "views/common/treeDump.inc"

#define WM_VARIABLES_TABLE "views/fcDlg/variables.def"
#define WM_VARIABLES_DEFINE
#include "views/common/processorVariables.inc"
}  // namespace fcDlg
