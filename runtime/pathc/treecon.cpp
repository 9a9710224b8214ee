// The path-expression tree: the frame's tables, tree store and rule
// constructors for pathc's one processor, all made from its grammar table.
#include "runtime/pathc/pathc.h"

#define WM_FRAME_GRAMMAR "runtime/pathc/pathc_grammar.def"
#define WM_FRAME_VISITS "runtime/pathc/pathc_visits.def"
#include "runtime/frame_impl.inc"
