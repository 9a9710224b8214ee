// metaInformation::hooks, through which the model starts a run of the
// meta-information view: one RunScope around the root's builder, the root
// rule and the evaluation.
#include "views/metaInformation/frame.h"

#define WM_HOOKS_PROCESSOR metaInformation
#include "model/processorHooks.inc"
