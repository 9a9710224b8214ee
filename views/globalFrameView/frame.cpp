// The global frame view's frame: the definitions the frame makes from the grammar
// and visit tables, the tree dump and the processor-wide variables.
#include "views/globalFrameView/frame.h"

namespace globalFrameView {
#define WM_FRAME_GRAMMAR "views/globalFrameView/grammar.def"
#define WM_FRAME_VISITS "views/globalFrameView/visits.def"
#include "runtime/frame_impl.inc"

#define WM_DUMP_GRAMMAR "views/globalFrameView/grammar.def"
#include "views/common/treeDump.inc"

#define WM_VARIABLES_TABLE "views/globalFrameView/variables.def"
#define WM_VARIABLES_DEFINE
#include "views/common/processorVariables.inc"
}  // namespace globalFrameView
