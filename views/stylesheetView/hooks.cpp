// stylesheetView::hooks, through which the model starts a run of the
// style-sheet view: a run is one RunScope around the sheet's builder, the
// root rule and the evaluation; the builder slots are filled from the
// metamodel.
#include "views/stylesheetView/frame.h"

#define WM_HOOKS_PROCESSOR stylesheetView
#include "model/processorHooks.inc"
