// navigationBarView::hooks, through which the model starts a run of the
// navigation-bar view: one RunScope around the root's builder, the root
// rule and the evaluation.
#include "views/navigationBarView/frame.h"

#define WM_HOOKS_PROCESSOR navigationBarView
#include "model/processorHooks.inc"
