// The database view's frame: the definitions the frame makes from the grammar
// and visit tables, the tree dump and the processor-wide variables.
#include "views/dataBaseView/frame.h"

namespace dataBaseView {
#define WM_FRAME_GRAMMAR "views/dataBaseView/grammar.def"
#define WM_FRAME_VISITS "views/dataBaseView/visits.def"
#include "runtime/frame_impl.inc"

#define WM_DUMP_GRAMMAR "views/dataBaseView/grammar.def"
#include "views/common/treeDump.inc"

#define WM_VARIABLES_TABLE "views/dataBaseView/variables.def"
#define WM_VARIABLES_DEFINE
#include "views/common/processorVariables.inc"
}  // namespace dataBaseView
