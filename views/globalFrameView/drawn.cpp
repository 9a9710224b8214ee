// The visits of the global frame view's drawn rules that follow the kit's
// families, one row each in views/globalFrameView/drawn.def.
#include "views/globalFrameView/frame.h"

namespace globalFrameView {
#define WM_DRAWN_TABLE "views/globalFrameView/drawn.def"
#include "views/common/pageDrawnRules.inc"
#include "views/common/componentBoxRules.inc"
#include "views/common/listOutputRules.inc"
#include "views/common/drawnRules.inc"
}  // namespace globalFrameView
