// The rows of the global frame view's forms and their cells, from the page
// views' kit (views/common/formRows.inc) over views/globalFrameView/formRows.def.
#include "views/globalFrameView/frame.h"

namespace globalFrameView {
#include "views/common/formRowRules.inc"
#include "views/globalFrameView/formRows.def"
}  // namespace globalFrameView
