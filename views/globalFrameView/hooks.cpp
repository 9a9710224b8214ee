// globalFrameView::hooks, through which the model starts a run of the global
// frame view: a run is one RunScope around the global frame's builder, the
// root rule and the evaluation; the builder slots are filled from the
// metamodel.
#include "views/globalFrameView/frame.h"

#define WM_HOOKS_PROCESSOR globalFrameView
#include "model/processorHooks.inc"
