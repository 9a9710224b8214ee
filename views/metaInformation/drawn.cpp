// The visits of the meta-information view's keywords and texts, one row each in
// views/metaInformation/drawn.def.
#include "views/metaInformation/frame.h"

namespace metaInformation {
#define WM_DRAWN_TABLE "views/metaInformation/drawn.def"
#include "views/common/drawnRules.inc"
}  // namespace metaInformation
