// The visits of the web page view's drawn rules that follow the kit's
// families, one row each in views/webPageView/drawn.def.
#include "views/webPageView/frame.h"

namespace webPageView {
#define WM_DRAWN_TABLE "views/webPageView/drawn.def"
#include "views/common/pageDrawnRules.inc"
#include "views/common/componentBoxRules.inc"
#include "views/common/listOutputRules.inc"
#include "views/common/drawnRules.inc"
}  // namespace webPageView
