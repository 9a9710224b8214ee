// The visits of the web page view's drawn rules that follow the kit's
// families, one row each in views/webPageView/drawn.def.
#include "views/webPageView/frame.h"

namespace webPageView {
#define WM_DRAWN_TABLE "views/webPageView/drawn.def"
// Its name labels ask for the name, then for the font.
#define WM_NAME_LABEL_ORDER LabelOrder::nameFirst
#include "views/common/pageDrawnRules.inc"
#include "views/common/componentBoxRules.inc"
#include "views/common/listOutputRules.inc"
#include "views/common/drawnRules.inc"
}  // namespace webPageView
