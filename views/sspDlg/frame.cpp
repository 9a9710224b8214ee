// The style-sheet-pair dialog's frame: the definitions the frame makes from
// the grammar and visit tables, the tree dump and the processor-wide
// variables.
#include "views/sspDlg/frame.h"

namespace sspDlg {
#define WM_FRAME_GRAMMAR "views/sspDlg/grammar.def"
#define WM_FRAME_VISITS "views/sspDlg/visits.def"
#include "runtime/frame_impl.inc"

#define WM_DUMP_GRAMMAR "views/sspDlg/grammar.def"
#include "views/common/treeDump.inc"

#define WM_VARIABLES_DEFINE
#include "views/common/variableForms.inc"
#include "views/sspDlg/variables.def"
#undef WM_VARIABLES_DEFINE
}  // namespace sspDlg
