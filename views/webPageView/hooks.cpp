// webPageView::hooks, through which the model starts a run of the web page
// view: a run is one RunScope around the page's builder, the root rule and
// the evaluation; the builder slots are filled from the metamodel.
#include "views/webPageView/frame.h"

#define WM_HOOKS_PROCESSOR webPageView
#include "model/processorHooks.inc"
