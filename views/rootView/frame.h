// The root view's processor: its frame instantiated from its grammar and
// visit tables (node types, rule constructors, coercions, list machinery,
// visit tables, tree store and runs), its processor-wide variables and the
// view kit (views/common/kit.inc) over them.
#ifndef WM_VIEWS_ROOTVIEW_FRAME_H
#define WM_VIEWS_ROOTVIEW_FRAME_H

#include "views/common/kit.h"

namespace rootView {
#define WM_VIEW_NAME rootView
#include "views/common/viewFrame.inc"

// The looks of the connection lines: a success page's and a form's, an
// error handler's.
const VLList& successLineOptions();
const VLList& errorLineOptions();
}  // namespace rootView

#endif
