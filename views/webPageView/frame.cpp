// The web page view's frame: the definitions the frame makes from the grammar
// and visit tables, the tree dump and the processor-wide variables.
#include "views/webPageView/frame.h"

namespace webPageView {
#define WM_FRAME_GRAMMAR "views/webPageView/grammar.def"
#define WM_FRAME_VISITS "views/webPageView/visits.def"
#include "runtime/frame_impl.inc"

#define WM_DUMP_GRAMMAR "views/webPageView/grammar.def"
#include "views/common/treeDump.inc"

#define WM_VARIABLES_TABLE "views/webPageView/variables.def"
#define WM_VARIABLES_DEFINE
#include "views/common/processorVariables.inc"
}  // namespace webPageView
