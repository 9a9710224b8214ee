// The web action view's frame: the definitions the frame makes from the
// grammar and visit tables, the tree dump and the processor-wide variables.
#include "views/webActionView/frame.h"

namespace webActionView {
#define WM_FRAME_GRAMMAR "views/webActionView/grammar.def"
#define WM_FRAME_VISITS "views/webActionView/visits.def"
#include "runtime/frame_impl.inc"

#define WM_DUMP_GRAMMAR "views/webActionView/grammar.def"
#include "views/common/treeDump.inc"

#define WM_VARIABLES_TABLE "views/webActionView/variables.def"
#define WM_VARIABLES_DEFINE
#include "views/common/processorVariables.inc"
}  // namespace webActionView
