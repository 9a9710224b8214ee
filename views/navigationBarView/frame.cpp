// The navigation-bar view's frame: the definitions the frame makes from
// the grammar and visit tables, the tree dump and the processor-wide
// variables.
#include "views/navigationBarView/frame.h"

namespace navigationBarView {
#define WM_FRAME_GRAMMAR "views/navigationBarView/grammar.def"
#define WM_FRAME_VISITS "views/navigationBarView/visits.def"
#include "runtime/frame_impl.inc"

#define WM_DUMP_GRAMMAR "views/navigationBarView/grammar.def"
#include "views/common/treeDump.inc"

#define WM_VARIABLES_TABLE "views/navigationBarView/variables.def"
#define WM_VARIABLES_DEFINE
#include "views/common/processorVariables.inc"
}  // namespace navigationBarView
