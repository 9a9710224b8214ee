// The select-option view's frame: the definitions the frame makes from
// the grammar and visit tables, the tree dump and the processor-wide
// variables.
#include "views/dbSelectView/frame.h"

namespace dbSelectView {
#define WM_FRAME_GRAMMAR "views/dbSelectView/grammar.def"
#define WM_FRAME_VISITS "views/dbSelectView/visits.def"
#include "runtime/frame_impl.inc"

#define WM_DUMP_GRAMMAR "views/dbSelectView/grammar.def"
#include "views/common/treeDump.inc"

#define WM_VARIABLES_TABLE "views/dbSelectView/variables.def"
#define WM_VARIABLES_DEFINE
#include "views/common/processorVariables.inc"
}  // namespace dbSelectView
