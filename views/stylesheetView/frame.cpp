// The style-sheet view's frame: the definitions the frame makes from the
// grammar and visit tables, the tree dump and the processor-wide variables.
#include "views/stylesheetView/frame.h"

namespace stylesheetView {
#define WM_FRAME_GRAMMAR "views/stylesheetView/grammar.def"
#define WM_FRAME_VISITS "views/stylesheetView/visits.def"
#include "runtime/frame_impl.inc"

#define WM_DUMP_GRAMMAR "views/stylesheetView/grammar.def"
#include "views/common/treeDump.inc"

#define WM_VARIABLES_TABLE "views/stylesheetView/variables.def"
#define WM_VARIABLES_DEFINE
#include "views/common/processorVariables.inc"
}  // namespace stylesheetView
