// The root view's frame: the definitions the frame makes from the grammar and
// visit tables, the tree dump and the processor-wide variables.
#include "views/rootView/frame.h"

namespace rootView {
#define WM_FRAME_GRAMMAR "views/rootView/grammar.def"
#define WM_FRAME_VISITS "views/rootView/visits.def"
#include "runtime/frame_impl.inc"

#define WM_DUMP_GRAMMAR "views/rootView/grammar.def"
#include "views/common/treeDump.inc"

#define WM_VARIABLES_TABLE "views/rootView/variables.def"
#define WM_VARIABLES_DEFINE
#include "views/common/processorVariables.inc"
}  // namespace rootView
