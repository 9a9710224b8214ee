// The select-option view's processor: its frame instantiated from its
// grammar and visit tables, its processor-wide variables and the view kit
// (views/common/kit.inc) over them.
#ifndef WM_VIEWS_DBSELECTVIEW_FRAME_H
#define WM_VIEWS_DBSELECTVIEW_FRAME_H

#include "views/common/kit.h"

namespace dbSelectView {
#define WM_VIEW_NAME dbSelectView
#include "views/common/viewFrame.inc"
}  // namespace dbSelectView

#endif
