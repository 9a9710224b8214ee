// The style-sheet-pair dialog's processor: its frame instantiated from its
// grammar and visit tables (node types, rule constructors, coercions, the
// value list, visit tables, tree store and runs) and its processor-wide
// variables. It draws nothing: it hands the pair's fields to our Tcl layer's
// dialog object through the dialog field protocol (views/common/dialogFields.h).
#ifndef WM_VIEWS_SSPDLG_FRAME_H
#define WM_VIEWS_SSPDLG_FRAME_H

#include "views/common/kit.h"

namespace sspDlg {
#define WM_VIEW_NAME sspDlg
#define WM_VIEW_DIALOG
#include "views/common/viewFrame.inc"
}  // namespace sspDlg

#endif
