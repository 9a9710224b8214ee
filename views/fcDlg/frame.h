// The form-condition dialog's processor: its frame instantiated from its
// grammar and visit tables and its processor-wide variables. It draws
// nothing: it hands its fields to our Tcl layer's dialog object through the
// dialog field protocol (views/common/dialogFields.h).
#ifndef WM_VIEWS_FCDLG_FRAME_H
#define WM_VIEWS_FCDLG_FRAME_H

#include "views/common/kit.h"

namespace fcDlg {
#define WM_VIEW_NAME fcDlg
#define WM_VIEW_DIALOG
#include "views/common/viewFrame.inc"

// The fold of the parameter cells: the longer of two label lengths.
int longerLabel(NODEPTR cell, const int& element, const int& rest);
}  // namespace fcDlg

#endif
