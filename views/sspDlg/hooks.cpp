// sspDlg::hooks, through which the model starts a run of the style-sheet-pair
// dialog: a run is one RunScope around the pair's builder, the root rule and
// the evaluation; the builder slots are filled from the metamodel.
#include "views/sspDlg/frame.h"

#define WM_HOOKS_PROCESSOR sspDlg
#include "model/processorHooks.inc"
