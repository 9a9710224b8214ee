// The navigation-bar view's processor: its frame instantiated from its
// grammar and visit tables, its processor-wide variables and the view kit
// (views/common/kit.inc) over them.
#ifndef WM_VIEWS_NAVIGATIONBARVIEW_FRAME_H
#define WM_VIEWS_NAVIGATIONBARVIEW_FRAME_H

#include "views/common/kit.h"

namespace navigationBarView {
#define WM_VIEW_NAME navigationBarView
#include "views/common/viewFrame.inc"
}  // namespace navigationBarView

#endif
