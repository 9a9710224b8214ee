// The visits of the select-option view's list, keywords and texts, one row each in
// views/dbSelectView/drawn.def.
#include "views/dbSelectView/frame.h"

namespace dbSelectView {
#define WM_DRAWN_TABLE "views/dbSelectView/drawn.def"
#include "views/common/drawnRules.inc"
}  // namespace dbSelectView
