// fcDlg::hooks, through which the model starts a run of the
// form-condition dialog: one RunScope around the root's builder, the root
// rule and the evaluation.
#include "views/fcDlg/frame.h"

#define WM_HOOKS_PROCESSOR fcDlg
#include "model/processorHooks.inc"
