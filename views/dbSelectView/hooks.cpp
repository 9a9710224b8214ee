// dbSelectView::hooks, through which the model starts a run of the
// select-option view: one RunScope around the root's builder, the root
// rule and the evaluation.
#include "views/dbSelectView/frame.h"

#define WM_HOOKS_PROCESSOR dbSelectView
#include "model/processorHooks.inc"
