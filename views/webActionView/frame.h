// The web action view's processor: its frame instantiated from its grammar
// and visit tables (node types, rule constructors, coercions, list
// machinery, visit tables, tree store and runs), its processor-wide
// variables, the view kit (views/common/kit.inc) and the shared pieces of
// parameter lines and expressions over them.
#ifndef WM_VIEWS_WEBACTIONVIEW_FRAME_H
#define WM_VIEWS_WEBACTIONVIEW_FRAME_H

#include "views/common/kit.h"

namespace webActionView {
#define WM_VIEW_NAME webActionView
#include "views/common/viewFrame.inc"
}  // namespace webActionView

#endif
