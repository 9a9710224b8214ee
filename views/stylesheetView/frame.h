// The style-sheet view's processor: its frame instantiated from its grammar
// and visit tables (node types, rule constructors, coercions, the five
// lists, visit tables, tree store and runs), its processor-wide variables
// and the view kit (views/common/kit.inc) over them.
#ifndef WM_VIEWS_STYLESHEETVIEW_FRAME_H
#define WM_VIEWS_STYLESHEETVIEW_FRAME_H

#include "views/common/kit.h"

namespace stylesheetView {
#define WM_VIEW_NAME stylesheetView
#include "views/common/viewFrame.inc"
}  // namespace stylesheetView

#endif
