// The visits of the root view's drawn rules that follow the kit's families:
// its labels, container lists, icons, rows, role-value leaves, keywords,
// column types and line options, one row each in views/rootView/drawn.def.
#include "views/rootView/frame.h"

namespace rootView {
#define WM_DRAWN_TABLE "views/rootView/drawn.def"
#include "views/common/drawnRules.inc"
}  // namespace rootView
