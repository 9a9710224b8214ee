// rootView::hooks, through which the model starts a run of the root view: a
// run is one RunScope around the root's builder, the root rule and the
// evaluation; the builder slots are filled from the metamodel.
#include "views/rootView/frame.h"

#define WM_HOOKS_PROCESSOR rootView
#include "model/processorHooks.inc"
