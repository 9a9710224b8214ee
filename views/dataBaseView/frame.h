// The database view's processor: its frame instantiated from its grammar and
// visit tables (node types, rule constructors, coercions, list machinery,
// visit tables, tree store and runs), its processor-wide variables and the
// view kit (views/common/kit.inc) over them.
#ifndef WM_VIEWS_DATABASEVIEW_FRAME_H
#define WM_VIEWS_DATABASEVIEW_FRAME_H

#include "views/common/kit.h"

namespace dataBaseView {
#define WM_VIEW_NAME dataBaseView
#include "views/common/viewFrame.inc"
}  // namespace dataBaseView

#endif
