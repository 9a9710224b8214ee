// The visits of the web action view's drawn rules that follow the kit's
// families: its name label, container lists, keywords and column types
// (views/common/drawnRules.inc), and its parameter lines with their pieces
// and expressions (views/common/parameterLineRules.inc), one row each in
// views/webActionView/drawn.def.
#include "views/webActionView/frame.h"

namespace webActionView {
#define WM_DRAWN_TABLE "views/webActionView/drawn.def"
#include "views/common/drawnRules.inc"
#define WM_DRAWN_TABLE "views/webActionView/drawn.def"
#include "views/common/parameterLineRules.inc"
}  // namespace webActionView
