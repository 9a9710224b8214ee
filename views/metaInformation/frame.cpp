// The meta-information view's frame: the definitions the frame makes from
// the grammar and visit tables, the tree dump and the processor-wide
// variables.
#include "views/metaInformation/frame.h"

namespace metaInformation {
#define WM_FRAME_GRAMMAR "views/metaInformation/grammar.def"
#define WM_FRAME_VISITS "views/metaInformation/visits.def"
#include "runtime/frame_impl.inc"

#define WM_DUMP_GRAMMAR "views/metaInformation/grammar.def"
#include "views/common/treeDump.inc"

#define WM_VARIABLES_TABLE "views/metaInformation/variables.def"
#define WM_VARIABLES_DEFINE
#include "views/common/processorVariables.inc"
}  // namespace metaInformation
