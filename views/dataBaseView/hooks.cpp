// dataBaseView::hooks, through which the model starts a run of the database
// view: a run is one RunScope around the database's builder, the root rule
// and the evaluation; the builder slots are filled from the metamodel.
#include "views/dataBaseView/frame.h"

#define WM_HOOKS_PROCESSOR dataBaseView
#include "model/processorHooks.inc"
