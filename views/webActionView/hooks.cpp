// webActionView::hooks, through which the model starts a run of the web
// action view: a run is one RunScope around the web action's builder, the
// root rule and the evaluation; the builder slots are filled from the
// metamodel.
#include "views/webActionView/frame.h"

#define WM_HOOKS_PROCESSOR webActionView
#include "model/processorHooks.inc"
